#include "midi/MIDIManager.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
struct DescribeCase
{
    int status;
    int data1;
    int data2;
    const char* kind;
    const char* channel;
    const char* text1;
    const char* text2;
};

void PrintTo(const DescribeCase& c, std::ostream* out)
{
    *out << std::hex << c.status << " " << c.data1 << " " << c.data2;
}

class DescribeMIDIMessageTable : public testing::TestWithParam<DescribeCase>
{
};

TEST_P(DescribeMIDIMessageTable, GivesTheFourStatusBarTexts)
{
    const DescribeCase& c = GetParam();
    const CMIDIMessageString texts = DescribeMIDIMessage(c.status, c.data1, c.data2);
    EXPECT_EQ(texts.Kind, c.kind);
    EXPECT_EQ(texts.Channel, c.channel);
    EXPECT_EQ(texts.Data1, c.text1);
    EXPECT_EQ(texts.Data2, c.text2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DescribeMIDIMessageTable,
    testing::Values(
        DescribeCase{0x80, 60, 0, "Note off", "Channel: 1", "Note: 60", "Velocity: 0"},
        DescribeCase{0x93, 60, 100, "Note on", "Channel: 4", "Note: 60", "Velocity: 100"},
        DescribeCase{0xA2, 61, 12, "Type: A0", "Channel: 3", "Data 1: 61", "Data 2: 12"},
        DescribeCase{0xBF, 7, 127, "CC", "Channel: 16", "CC#: 7", "Value: 127"},
        DescribeCase{0xC0, 10, 0, "Prog. Change", "Channel: 1", "Data 1: A", ""},
        DescribeCase{0xC1, 127, 5, "Prog. Change", "Channel: 2", "Data 1: 7F", ""},
        DescribeCase{0xD5, 33, 9, "Aftertouch", "Channel: 6", "Value: 33", ""},
        // The pitch-bend value shown is the second data byte alone.
        DescribeCase{0xE0, 5, 64, "Pitchbend", "Channel: 1", "Value: 64", ""},
        DescribeCase{0xF0, 0x3E, 0x71, "SysEx", "", "Data 1: 3E", "Data 2: 71"},
        DescribeCase{0xF8, 0, 0, "SysEx", "", "Data 1: 0", "Data 2: 0"},
        DescribeCase{0xF2, 10, 11, "SysEx", "", "Data 1: A", "Data 2: B"}));
} // namespace
