/*
 * Creates the library mutexes while static objects are being constructed and destroys them at
 * exit, through one global object whose constructor and destructor call the two kx functions.
 * Callers lock through the null-tolerant wrappers, so a mutex that this system version does not
 * need simply stays null and costs nothing.
 */
#include "JX/build/mac/Init/InitFini.h"

#include <cstddef>
#include <cstdint>

#include "mac/loadjxfunction/LoadJXFunction.h"
#include "platform/Platform.h"

extern "C" {
float slamch_(const char* cmach, size_t len);
double dlamch_(const char* cmach, size_t len);
}

ZEBMutex gZEBMutex = nullptr;
ZEBMutex gZEBMutex_86 = nullptr;
ZEBMutex gZEBMutex_2010 = nullptr;

void MutexAcquire(ZEBMutex mtx)
{
    if (mtx) qxThMutexAcquire(mtx);
}

void MutexRelease(ZEBMutex mtx)
{
    if (mtx) qxThMutexRelease(mtx);
}

namespace kx {

void InitLibraryMutexes()
{
    static Bool32 gUseMutexAtVecLibCalls;
    if (!gZEBMutex) {
        // On 0x1039 and later the pointer stays null, which turns every bracket on this mutex into
        // a no-op.
        if (kxplat::SystemVersion() < 0x1039) qxThMutexCreate(&gZEBMutex, nullptr);
    }
    if (!gZEBMutex_86) qxThMutexCreate(&gZEBMutex_86, nullptr);
    if (!gZEBMutex_2010) {
        uint32_t v = kxplat::SystemVersion();
        if (v >= 0x1060 && v <= 0x14FF) {
            static const uint8_t kKey[] = "\x19ZEB.UseMutexAtVecLibCalls";
            // Preset to 1, so the mutex is created unless the lookup stores zero.
            gUseMutexAtVecLibCalls = 1;
            HostConfigValue(0x6C6F6F42u, kKey, &gUseMutexAtVecLibCalls);
            if (gUseMutexAtVecLibCalls) qxThMutexCreate(&gZEBMutex_2010, nullptr);
        }
    }
    // LAPACK's machine epsilon queries; volatile makes the unused results real stores.
    volatile float s = slamch_("e", 1);
    volatile double d = dlamch_("e", 1);
    (void)s;
    (void)d;
}

void FiniLibraryMutexes()
{
    ZEBMutex* all[] = {&gZEBMutex, &gZEBMutex_86, &gZEBMutex_2010};
    for (ZEBMutex* m : all) {
        // Nulling each destroyed mutex makes a second call harmless and lets InitLibraryMutexes
        // create it again.
        if (*m) {
            qxThMutexDestroy(*m);
            *m = nullptr;
        }
    }
}

}  // namespace kx

CInitFini::CInitFini() { kx::InitLibraryMutexes(); }
CInitFini::~CInitFini() { kx::FiniLibraryMutexes(); }

// First of the library's static objects; the FFT plan-cache mutex comes next
// (priority 102), so it is destroyed before these mutexes.
CInitFini gInitFiniObj __attribute__((init_priority(101)));
