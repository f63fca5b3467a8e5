// Lazy binding of the host runtime's services, and the binding's diagnostic output.
#pragma once
#include <atomic>
#include <cstddef>

#include "kestrel/types.h"

struct FunctionPtrStorage {
    std::atomic<void*> functionPtr;  // null until bound; written by whichever thread binds
    const char* functionName;
};

extern FunctionPtrStorage gHostArraySetSize;
extern FunctionPtrStorage gHostConfigValue;
extern FunctionPtrStorage gHostRegisterCleanup;

void* ExtCodeLoadJXFunction(FunctionPtrStorage* ps);
void LogFPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ExitAlert(const char* msg, const char* fName);

// The log prefix "YYYY-MM-DD hh:mm:ss.sss - pid=N: " for the given local time.
int FormatLogPrefix(char* buf, size_t size, int year, int month, int day, int hour, int minute,
                    double seconds, int pid);

// Host service stubs. They bind on first use; after a failed binding they return
// kHostBindFailed and touch none of their arguments.
namespace kx {
constexpr int32 kHostBindFailed = -20001;
typedef void (*CleanupProc)(void*);
int32 HostArraySetSize(int32 typeCode, int32 nDims, void* handleAddr, int32 count);
int32 HostConfigValue(uint32_t tag, const uint8_t* key, void* value);
int32 HostRegisterCleanup(CleanupProc proc, void* data, int32 mode);
}  // namespace kx
