#pragma once
#include "kestrel/types.h"

// No pool exists: each of these accepts its call and reports success.
errnum qxInitializeAnalysisWorkspace(uintnum sizeOfMemoryPool);
errnum qxEnableAnalysisWorkspace();
errnum qxDisableAnalysisWorkspace();
errnum qxUninitializeAnalysisWorkspace();
