/* Analysis-workspace entry points. No pool exists; each reports success into the
   error cluster unless the cluster already carries an error. */
#ifndef KESTREL_MEMORYPOOL_H
#define KESTREL_MEMORYPOOL_H
#include "kestrel/types.h"

KESTREL_API errnum InitializeAnalysisWorkspaceH(uintnum _sizeOfMemoryPool, JXErrorCluster* errorCluster);
KESTREL_API errnum EnableAnalysisWorkspaceH(JXErrorCluster* errorCluster);
KESTREL_API errnum DisableAnalysisWorkspaceH(JXErrorCluster* errorCluster);
KESTREL_API errnum UninitializeAnalysisWorkspaceH(JXErrorCluster* errorCluster);

#endif
