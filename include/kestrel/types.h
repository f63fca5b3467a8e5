/* Host data types and basic scalar types shared by every entry point. Plain C. */
#ifndef KESTREL_TYPES_H
#define KESTREL_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define KESTREL_EXTERN_C extern "C"
#else
#define KESTREL_EXTERN_C
#endif

/* Entry points are the only symbols the library exports. */
#define KESTREL_API KESTREL_EXTERN_C __attribute__((visibility("default")))

typedef int32_t int32;
typedef int32_t sizenum;
typedef int32_t intnum;
typedef int32_t Bool32;
typedef int32_t errnum;
typedef uint32_t uintnum;
typedef double floatnum;
typedef uint8_t JXBoolean;

typedef struct complexnum {
    floatnum re;
    floatnum im;
} complexnum;

/* Host array blocks: size words followed directly by the elements, laid out with
   the compiler's natural alignment. A handle is a pointer to a pointer to a block. */
#define KESTREL_ARRAY1D(Name, T) \
    typedef struct Name { int32 dimSize; T elt[1]; } Name, *Name##P, **Name##H
#define KESTREL_ARRAY2D(Name, T) \
    typedef struct Name { int32 rows; int32 cols; T elt[1]; } Name, *Name##P, **Name##H

KESTREL_ARRAY1D(FlNum1D, floatnum);
KESTREL_ARRAY1D(CxFlNum1D, complexnum);
KESTREL_ARRAY1D(Int1D, int32);
KESTREL_ARRAY1D(UInt1D, uint32_t);
KESTREL_ARRAY1D(Bool1D, JXBoolean);
KESTREL_ARRAY2D(FlNum2D, floatnum);
KESTREL_ARRAY2D(CxFlNum2D, complexnum);
KESTREL_ARRAY2D(Int2D, int32);

typedef CxFlNum1DH CxNum1DH;
typedef Int1DH sizenum1DH;
typedef UInt1DH UInt1DHdl;

typedef struct QStr {
    int32 cnt;
    uint8_t str[1];
} QStr, *QStrPtr, **QStrHandle;

typedef struct JXErrorCluster {
    JXBoolean status;
    int32 code;
    QStrHandle source;
} JXErrorCluster;

/* Type codes understood by the host's array resize service. */
enum {
    kHostTypeDouble = 10,
    kHostTypeComplexDouble = 13,
    kHostTypeInt32 = 3,
    kHostTypeUInt32 = 7,
    kHostTypeUInt8 = 5
};

#endif
