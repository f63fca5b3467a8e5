// Recursive mutexes on the heap. A null ZEBMutex means "no mutex": locking it does nothing.
#pragma once
#include "kestrel/types.h"

struct ZEBTHMUTEXREC;
typedef ZEBTHMUTEXREC* ZEBMutex;

errnum qxThMutexCreate(ZEBMutex* mutex, const char* name);
void qxThMutexDestroy(ZEBMutex mutex);
void qxThMutexAcquire(ZEBMutex mutex);
void qxThMutexRelease(ZEBMutex mutex);
