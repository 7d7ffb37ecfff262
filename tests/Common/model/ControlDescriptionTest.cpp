#include "Common/model/ControlDescription.h"

#include <gtest/gtest.h>

namespace
{
const char* const kDashes = "-------------------------";

TEST(ControlDescription, NameAndTypeOnly)
{
    CControlDescription d;
    d.Name = "Cutoff";
    d.Type = "CC";
    EXPECT_EQ(FormatControlDescription(d), wxString("Cutoff\n") + kDashes + "\nCC");
}

TEST(ControlDescription, EmptyNameReadsUnnamed)
{
    CControlDescription d;
    d.Type = "Disabled";
    EXPECT_EQ(FormatControlDescription(d), wxString("Unnamed\n") + kDashes + "\nDisabled");
}

TEST(ControlDescription, FurtherTextsInOrderSkippingEmptyOnes)
{
    CControlDescription d;
    d.Name = "Pad";
    d.Type = "Pitch Bend";
    d.Channel = "Channel: 3";
    d.Detail2 = "MSB: 1";
    d.High = "High: 100";
    d.Low = "Low: 2";
    EXPECT_EQ(FormatControlDescription(d),
              wxString("Pad\n") + kDashes + "\nPitch Bend\nChannel: 3\nMSB: 1\nHigh: 100\nLow: 2");

    CControlDescription all = d;
    all.Detail1 = "LSB: 7";
    EXPECT_EQ(FormatControlDescription(all),
              wxString("Pad\n") + kDashes + "\nPitch Bend\nChannel: 3\nLSB: 7\nMSB: 1\nHigh: 100\nLow: 2");
}
} // namespace
