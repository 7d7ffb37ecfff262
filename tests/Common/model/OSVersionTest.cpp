#include "Common/model/OSVersion.h"

#include <gtest/gtest.h>

namespace
{
struct TwoByteCase
{
    unsigned char first;
    unsigned char second;
    int major, minor, build;
    const char* text;
};

class TwoByteForm : public testing::TestWithParam<TwoByteCase>
{
};

TEST_P(TwoByteForm, DecodesAndFormats)
{
    const TwoByteCase& c = GetParam();
    const COSVersion version(c.first, c.second);
    EXPECT_EQ(version.Major, c.major);
    EXPECT_EQ(version.Minor, c.minor);
    EXPECT_EQ(version.Build, c.build);
    EXPECT_EQ(version.ToString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Versions, TwoByteForm,
                         testing::Values(TwoByteCase{0x11, 0x02, 2, 1, 2, "2.1.02"},
                                         TwoByteCase{0x7F, 0x7F, 15, 7, 127, "15.7.127"},
                                         TwoByteCase{0x00, 0x00, 0, 0, 0, "0.0.00"},
                                         // The major version has five bits.
                                         TwoByteCase{0xFF, 0xFF, 31, 7, 255, "31.7.255"},
                                         TwoByteCase{0x18, 0x0A, 3, 0, 10, "3.0.10"}));

TEST(OSVersion, DefaultIsZero)
{
    const COSVersion version;
    EXPECT_EQ(version.Major, 0);
    EXPECT_EQ(version.Minor, 0);
    EXPECT_EQ(version.Build, 0);
    EXPECT_EQ(version, COSVersion(0, 0));
}

TEST(OSVersion, OrdersByMajorMinorBuild)
{
    // (major << 3 | minor, build), in ascending order.
    const COSVersion ordered[] = {COSVersion(0x11, 2), COSVersion(0x11, 10), COSVersion(0x12, 0),
                                  COSVersion(0x18, 0)};
    for (std::size_t i = 0; i < std::size(ordered); ++i)
    {
        for (std::size_t j = 0; j < std::size(ordered); ++j)
        {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j) << i << " " << j;
            EXPECT_EQ(ordered[i] > ordered[j], i > j) << i << " " << j;
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
            EXPECT_EQ(ordered[i] != ordered[j], i != j) << i << " " << j;
        }
    }
    // The minor version outweighs any build.
    EXPECT_LT(COSVersion(0x11, 0xFF), COSVersion(0x12, 0x00));
}
}
