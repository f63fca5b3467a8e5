#include "utility/ThMutex.h"

#include <pthread.h>

#include <new>

struct ZEBTHMUTEXREC {
    pthread_mutex_t m;
};

errnum qxThMutexCreate(ZEBMutex* mutex, const char*)
{
    // nothrow: running out of memory at load leaves the mutex absent rather than
    // terminating the host process.
    ZEBMutex rec = new (std::nothrow) ZEBTHMUTEXREC;
    if (rec) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&rec->m, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    *mutex = rec;
    return 0;
}

void qxThMutexDestroy(ZEBMutex mutex)
{
    if (!mutex) return;
    pthread_mutex_destroy(&mutex->m);
    delete mutex;
}

void qxThMutexAcquire(ZEBMutex mutex)
{
    if (mutex) pthread_mutex_lock(&mutex->m);
}

void qxThMutexRelease(ZEBMutex mutex)
{
    if (mutex) pthread_mutex_unlock(&mutex->m);
}
