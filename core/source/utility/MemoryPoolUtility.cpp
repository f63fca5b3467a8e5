/*
 * Stubs that ignore the requested size and keep no state.
 */
#include "utility/MemoryPoolUtility.h"

errnum qxInitializeAnalysisWorkspace(uintnum) { return 0; }
errnum qxEnableAnalysisWorkspace() { return 0; }
errnum qxDisableAnalysisWorkspace() { return 0; }
errnum qxUninitializeAnalysisWorkspace() { return 0; }
