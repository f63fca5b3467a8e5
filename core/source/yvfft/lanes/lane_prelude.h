// What a wide unit includes before it opens its namespace: the standard and shared
// headers the engine's sources use, so that their own includes of them inside the
// namespace are empty (include guards) and only the engine's lane code is compiled
// again there. The kernel and step headers must not be included before it.
#pragma once
#include <cstddef>
#include <cstring>
#include <utility>

#include "kestrel/types.h"
#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_steps.h"
