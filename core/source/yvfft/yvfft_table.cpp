// The process-wide plan cache: a doubly linked list of live plans, newest first, at
// most one per length, each freed when its last reference is released. One recursive
// mutex guards the whole search, build, insertion and release, nested Rader plans
// included; transforms on a plan take no lock.
#include "utility/ThMutex.h"
#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_steps.h"

namespace {

class yvfft_mutex {
public:
    yvfft_mutex() { qxThMutexCreate(&mutex, nullptr); }
    ~yvfft_mutex()
    {
        qxThMutexDestroy(mutex);
        mutex = nullptr;
    }
    void ObtainControl() { qxThMutexAcquire(mutex); }
    void ReleaseControl() { qxThMutexRelease(mutex); }

private:
    ZEBMutex mutex = nullptr;
};

yvfft_table* head = nullptr;

yvfft_table* search_and_reference_exist_table(sizenum n)
{
    for (yvfft_table* t = head; t; t = t->next)
        if (t->n == n) {
            ++t->refcnt;
            return t;
        }
    return nullptr;
}

void insert_table_to_list(yvfft_table* tbl)
{
    tbl->next = head;
    tbl->prev = nullptr;
    if (head) head->prev = tbl;
    head = tbl;
    tbl->refcnt = 1;
}

}  // namespace

// Constructed after the library's start-up object (priority 101), destroyed before it.
static yvfft_mutex gLinkListMutex __attribute__((init_priority(102)));

yvfft_table* yvfft_CacheHead() { return head; }

yvfft_table* create_yvfft_table_internal(sizenum n)
{
    if (n < 1) return nullptr;
    yvfft_table* tbl = search_and_reference_exist_table(n);
    if (tbl) return tbl;
    tbl = static_cast<yvfft_table*>(yvfft_PlanAlloc(sizeof(yvfft_table)));
    if (!tbl) return nullptr;
    *tbl = yvfft_table{};
    tbl->n = n;
    dft_decomposition(radices, n, tbl);
    for (sizenum i = 0; i < tbl->nFact; ++i) tbl->constants[i] = nullptr;
    setup_dft_func(tbl);
    if (create_table_constants(tbl) < 0) {
        yvfft_PlanFree(tbl);
        return nullptr;
    }
    if (create_split_route(tbl) < 0) {
        destroy_table_constants(tbl);
        yvfft_PlanFree(tbl);
        return nullptr;
    }
    insert_table_to_list(tbl);
    return tbl;
}

void destroy_yvfft_table_internal(yvfft_table* tbl)
{
    if (!tbl) return;
    if (--tbl->refcnt > 0) return;
    if (tbl != head) {
        tbl->prev->next = tbl->next;
        if (tbl->next) tbl->next->prev = tbl->prev;
    } else {
        head = tbl->next;
        if (head) head->prev = nullptr;
    }
    destroy_split_route(tbl);
    destroy_table_constants(tbl);
    yvfft_PlanFree(tbl);
}

yvfft_table* create_yvfft_table(sizenum n)
{
    gLinkListMutex.ObtainControl();
    yvfft_table* t = create_yvfft_table_internal(n);
    gLinkListMutex.ReleaseControl();
    return t;
}

void yvfft_RefreshCachedSlots()
{
    gLinkListMutex.ObtainControl();
    for (yvfft_table* t = head; t; t = t->next) {
        setup_dft_func(t);
        if (t->half) setup_dft_func(t->half);  // the private plan of the real split route
    }
    gLinkListMutex.ReleaseControl();
}

void destroy_yvfft_table(yvfft_table* tbl)
{
    gLinkListMutex.ObtainControl();
    destroy_yvfft_table_internal(tbl);
    gLinkListMutex.ReleaseControl();
}
