/*
 * Keeps the lock hook in an atomic, loaded once per call so the pointer tested is the one called.
 */
#include "JX/source/linalg/LAFrame.h"

#include <atomic>

namespace {
std::atomic<jxla::LockHook> gLockHook{nullptr};
}

void jxla::SetLockHook(LockHook hook) { gLockHook.store(hook); }

void jxla::NoteLock(ZEBMutex* global)
{
    if (LockHook h = gLockHook.load()) h(global);
}
