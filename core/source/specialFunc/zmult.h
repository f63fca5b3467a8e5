// In-place complex product.
#pragma once
#include "kestrel/types.h"

// *product = *product * *scalar (both read before the write, so they may alias).
void zmult(complexnum* product, const complexnum* scalar);
