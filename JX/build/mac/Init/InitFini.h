// The library mutexes created at load, and the wrappers' lock bracket.
#pragma once
#include "utility/ThMutex.h"

extern ZEBMutex gZEBMutex;       // only below system version 0x1039
extern ZEBMutex gZEBMutex_86;    // always
extern ZEBMutex gZEBMutex_2010;  // 0x1060..0x14FF, when "ZEB.UseMutexAtVecLibCalls" is true

void MutexAcquire(ZEBMutex mtx);
void MutexRelease(ZEBMutex mtx);

// Holds a library mutex for one scope (nothing for a null mutex).
class MutexBracket {
public:
    explicit MutexBracket(ZEBMutex m) : m_(m) { MutexAcquire(m_); }
    ~MutexBracket() { MutexRelease(m_); }
    MutexBracket(const MutexBracket&) = delete;
    MutexBracket& operator=(const MutexBracket&) = delete;

private:
    ZEBMutex m_;
};

class CInitFini {
public:
    CInitFini();
    ~CInitFini();
};

namespace kx {
// The start-up and shut-down steps, callable again by tests after FiniLibraryMutexes.
void InitLibraryMutexes();
void FiniLibraryMutexes();
}  // namespace kx
