// Analysis workspace: error clusters in and out, clean or already carrying an error.
#include "Fuzz.h"
#include "kestrel/memorypool.h"

namespace {
using kfuzz::Call;

JXErrorCluster Cluster(Call& c)
{
    JXErrorCluster ec{};
    ec.status = c.in().U8() & 1;
    ec.code = c.in().Int();
    return ec;
}

template <class F>
void WithCluster(Call& c, F f)
{
    bool null = (c.in().U8() & 15) == 15;  // a missing cluster is passed over
    JXErrorCluster ec = Cluster(c);
    c.Run([&] { return f(null ? nullptr : &ec); });
}

}  // namespace

KFUZZ_REGISTER(
    {"InitializeAnalysisWorkspaceH",
     [](Call& c) { uintnum n = c.in().U32(); WithCluster(c, [n](JXErrorCluster* e) { return InitializeAnalysisWorkspaceH(n, e); }); }},
    {"EnableAnalysisWorkspaceH", [](Call& c) { WithCluster(c, EnableAnalysisWorkspaceH); }},
    {"DisableAnalysisWorkspaceH", [](Call& c) { WithCluster(c, DisableAnalysisWorkspaceH); }},
    {"UninitializeAnalysisWorkspaceH", [](Call& c) { WithCluster(c, UninitializeAnalysisWorkspaceH); }});
