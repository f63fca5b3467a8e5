/* Stand-in host runtime. Exports the host services the library binds to
   (HostArraySetSize, HostConfigValue, HostRegisterCleanup), the bundle broker
   GetQuillonBundle, and a small C API for callers: host arrays, configuration
   values, resize-failure injection and the registered clean-up procedures. */
#ifndef QUILLON_HOST_H
#define QUILLON_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QH_API __attribute__((visibility("default")))

/* Services, as the library calls them. handleAddr is the address of a handle
   (pointer to the pointer to the block); the block is resized in place. */
QH_API int32_t HostArraySetSize(int32_t typeCode, int32_t nDims, void* handleAddr, int32_t count);
QH_API int32_t HostConfigValue(uint32_t tag, const uint8_t* pascalKey, void* value);
QH_API int32_t HostRegisterCleanup(void (*proc)(void*), void* data, int32_t mode);
QH_API void* GetQuillonBundle(void);

/* Arrays. Type codes: 10 double, 13 complex double, 3 int32, 7 uint32, 5 uint8.
   New elements are zeroed. The result is a handle; free it with qhFreeArray. */
QH_API void* qhNewArray1D(int32_t typeCode, int32_t n);
QH_API void* qhNewArray2D(int32_t typeCode, int32_t rows, int32_t cols);
QH_API void qhFreeArray(void* handle);

/* Configuration: answer true (1) or false (0) for a key, or leave it unanswered
   (qhClearConfig). The environment variable QUILLON_CONFIG="key=true,key=false"
   seeds the answers at load. */
QH_API void qhSetConfigBool(const char* key, int32_t value);
QH_API void qhClearConfig(const char* key);
QH_API int32_t qhConfigQueryCount(void);

/* Resizes: the k-th resize from now (1 = the next) fails with code; k <= 0 cancels. */
QH_API void qhInjectResizeFailure(int32_t k, int32_t code);
QH_API int32_t qhResizeCount(void);

/* Clean-up procedures: how many were registered, and run each pending one once
   (returns how many ran). */
QH_API int32_t qhCleanupCount(void);
QH_API int32_t qhRunCleanups(void);

/* Broker: whether GetQuillonBundle answers with this runtime (default 1). */
QH_API void qhSetBrokerAnswers(int32_t answers);

#ifdef __cplusplus
}
#endif
#endif
