/*
 * Checks the mean and the error code Mean_head gives for a filled and an empty array.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/statistics.h"
#include "support/HostArray.h"

using kxtest::CxArray;
using kxtest::RealArray;

TEST(MeanHead, MeanOfFourValues)
{
    RealArray x{1, 2, 3, 4};
    double mean = 0;
    // Starts nonzero, so a call that leaves err unwritten fails below.
    errnum err = 1;
    EXPECT_EQ(Mean_head(x, &mean, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(mean, 2.5);
}

TEST(MeanHead, EmptyGivesCodeAndNaN)
{
    RealArray x;
    double mean = 0;
    errnum err = 0;
    // Returns 0 even here; the error code arrives through err.
    EXPECT_EQ(Mean_head(x, &mean, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(mean));
}
