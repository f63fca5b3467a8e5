/* FFT plans: shared, reference-counted plans of any transform length. */
#ifndef KESTREL_YVFFT_H
#define KESTREL_YVFFT_H
#include "kestrel/types.h"

typedef struct _yvfft_table yvfft_table;

/* The plan of length n with one more reference (built on first use), or null
   for n < 1 or when memory runs out. */
KESTREL_API yvfft_table* create_yvfft_table(sizenum n);
/* Gives back one reference; the plan is freed with its last one. Null is a no-op. */
KESTREL_API void destroy_yvfft_table(yvfft_table* tbl);

#endif
