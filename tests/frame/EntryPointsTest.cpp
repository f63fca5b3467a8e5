// Descriptive-statistics and analysis-workspace entry points through host handles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kestrel/memorypool.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"
#include "support/HostArray.h"

using kxtest::CxArray;
using kxtest::RealArray;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(MeanHead, ValueEmptyAndNaN)
{
    double mean = 0;
    // Starts nonzero, so the 0 expected after the call proves that err was written.
    errnum err = 1;
    RealArray x{1, 2, 3, 4};
    EXPECT_EQ(Mean_head(x, &mean, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(mean, 2.5);

    // The return value stays 0 for an empty array; the failure shows in err, and mean, still 2.5
    // from above, is overwritten with NaN.
    RealArray empty;
    EXPECT_EQ(Mean_head(empty, &mean, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(mean));

    RealArray withNaN{1, kNaN};
    Mean_head(withNaN, &mean, &err);
    EXPECT_EQ(err, 0);  // no input test: NaN propagates
    EXPECT_TRUE(std::isnan(mean));
}

TEST(MomentHead, OrdersAndCheckOrder)
{
    RealArray x{2, 4, 4, 4, 5, 5, 7, 9};  // mean 5, central moments 0, 4, 5.25, 44.5
    double m = 0;
    errnum err = 0;
    // For order 6 the deviations from the mean 5 are -3, -1 three times, 0 twice, 2 and 4; their
    // sixth powers sum to 4892, and 4892 / 8 = 611.5.
    struct {
        intnum order;
        double want;
    } cases[] = {{1, 0.0}, {2, 4.0}, {3, 5.25}, {4, 44.5}, {6, 5.0 * 0 + (729 + 1 + 1 + 1 + 0 + 0 + 64 + 4096) / 8.0}};
    for (auto c : cases) {
        intnum order = c.order;
        EXPECT_EQ(Moment_head(x, &order, &m, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_NEAR(m, c.want, 1e-12) << c.order;
    }
    intnum zero = 0;
    Moment_head(x, &zero, &m, &err);
    EXPECT_EQ(err, -20021);
    EXPECT_TRUE(std::isnan(m));
    RealArray empty;
    Moment_head(empty, &zero, &m, &err);
    EXPECT_EQ(err, -20003);  // the empty array is reported before the bad order
}

TEST(MSEHead, UnequalLengthsWarnAndKeepTheValue)
{
    // The value covers the common prefix: 1, 2 against 1, 2 gives 0, and the 3 is ignored.
    // Starting mse at 5 shows that the warning still comes with a written result.
    RealArray x{1, 2, 3}, y{1, 2}, empty;
    double mse = 5;
    errnum err = 0;
    EXPECT_EQ(MSE_head(x, y, &mse, &err), 0);
    EXPECT_EQ(err, 20004);
    EXPECT_EQ(mse, 0.0);
    EXPECT_EQ(qxMSE(x.data(), 3, y.data(), 0, &mse), -20003);
    MSE_head(x, empty, &mse, &err);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(mse));
}

TEST(MSEHead, LargeCommonOffsetDoesNotCancel)
{
    // The differences are -0.5 and 0.5, so the mean square is 0.25. Expanding the squares would
    // subtract terms near 1e16, where doubles lie 2 apart, and lose it.
    RealArray x{1e8 + 0.3, 1e8 + 1.7}, y{1e8 + 0.8, 1e8 + 1.2};
    double mse = 0;
    errnum err = 0;
    MSE_head(x, y, &mse, &err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(mse, 0.25, 1e-8);
}

TEST(RMSHead, RealAndComplex)
{
    double rms = 0;
    errnum err = 0;
    RealArray x{-2};
    RMS_head(x, &rms, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(rms, 2.0);
    RealArray empty;
    RMS_head(empty, &rms, &err);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(rms));

    CxArray z{{3, 4}};
    EXPECT_EQ(CxRMS_head(z, &rms), 0);
    EXPECT_EQ(rms, 5.0);
    CxArray cempty;
    rms = 0;
    EXPECT_EQ(CxRMS_head(cempty, &rms), -20003);
    EXPECT_TRUE(std::isnan(rms));
}

TEST(StdDev, PopulationFormAndSingleValue)
{
    // The squared deviations sum to 32, and 32 / 8 = 4 gives 2; dividing by n - 1 would give about
    // 2.14.
    double x[] = {2, 4, 4, 4, 5, 5, 7, 9}, mean = 0, sd = 0;
    EXPECT_EQ(qxStdDev(x, 8, &mean, &sd), 0);
    EXPECT_EQ(mean, 5.0);
    EXPECT_EQ(sd, 2.0);
    double one[] = {3.5};
    qxStdDev(one, 1, &mean, &sd);
    EXPECT_EQ(mean, 3.5);
    EXPECT_EQ(sd, 0.0);
    // With a count of 0 mean keeps its old value, unlike Mean_head, which writes NaN.
    mean = sd = 9;
    EXPECT_EQ(qxStdDev(one, 0, &mean, &sd), -20003);
    EXPECT_EQ(mean, 9);
}

TEST(AnalysisWorkspace, ClusterWithStatusPassesThrough)
{
    // A status that is already set survives both calls together with its code, and they still
    // return 0.
    JXErrorCluster ec{};
    ec.status = 1;
    ec.code = -20003;
    EXPECT_EQ(InitializeAnalysisWorkspaceH(1u << 20, &ec), 0);
    EXPECT_EQ(EnableAnalysisWorkspaceH(&ec), 0);
    EXPECT_EQ(ec.status, 1);
    EXPECT_EQ(ec.code, -20003);

    JXErrorCluster ok{};
    ok.code = 20004;  // an earlier warning is replaced by the success code
    for (auto fn : {EnableAnalysisWorkspaceH, DisableAnalysisWorkspaceH, UninitializeAnalysisWorkspaceH}) {
        // Set again on each pass, because the previous call has cleared it.
        ok.code = 20004;
        EXPECT_EQ(fn(&ok), 0);
        EXPECT_EQ(ok.code, 0);
        EXPECT_EQ(ok.status, 0);
    }
    EXPECT_EQ(InitializeAnalysisWorkspaceH(0, &ok), 0);
    EXPECT_EQ(ok.code, 0);
}
