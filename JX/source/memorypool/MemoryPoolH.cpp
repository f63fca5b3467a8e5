/*
 * Wraps the analysis workspace calls for callers that chain an error cluster; the outcome is
 * visible only there, since the return value is 0.
 */
#include "kestrel/memorypool.h"
#include "utility/MemoryPoolUtility.h"

namespace {
// A cluster that already carries an error passes through untouched.
template <class Core>
errnum Report(JXErrorCluster* ec, Core core)
{
    // A null cluster also skips the operation itself.
    if (!ec || ec->status) return 0;
    errnum err = core();
    ec->code = err;
    // A positive code is recorded as a warning, leaving status at 0.
    if (err < 0) ec->status = 1;
    return 0;
}
}  // namespace

errnum InitializeAnalysisWorkspaceH(uintnum _sizeOfMemoryPool, JXErrorCluster* errorCluster)
{
    return Report(errorCluster, [=] { return qxInitializeAnalysisWorkspace(_sizeOfMemoryPool); });
}

errnum EnableAnalysisWorkspaceH(JXErrorCluster* errorCluster)
{
    return Report(errorCluster, qxEnableAnalysisWorkspace);
}

errnum DisableAnalysisWorkspaceH(JXErrorCluster* errorCluster)
{
    return Report(errorCluster, qxDisableAnalysisWorkspace);
}

errnum UninitializeAnalysisWorkspaceH(JXErrorCluster* errorCluster)
{
    return Report(errorCluster, qxUninitializeAnalysisWorkspace);
}
