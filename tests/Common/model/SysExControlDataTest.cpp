#include "Common/model/SevenBit.h"
#include "Common/model/SysExControlData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct ParseCase
{
    const char* Text;
    bool Ok;
    const char* Status;
    // Expected record after a parse that got as far as filling it.
    int Length;
    int ValuePosition;
    std::vector<uint8_t> Bytes;
};

const char* const kOk = "Messsage OK!";
const char* const kTooLong = "Message is too long";
const char* const kTooShort = "Message is too short";
const char* const kIncomplete = "Message contains an incomplete byte (pad with zeros)";
const char* const kNonHex = "Message contains non-hex characters (use 0-9, A-F)";
const char* const kNotDelimited = "Message is not properly space delimited";
const char* const kTwoPositions = "Message contains more than one data position (DV)";
const char* const kAbove127 = "Messsage contains a value greater than 127 (0x7F)";

const ParseCase kParseCases[] = {
    {"F0 43 DV 10", false, kAbove127, 5, 3, {0xF0, 0x43, 0x7F, 0x10}},
    {"43 10 DV", true, kOk, 4, 3, {0x43, 0x10, 0x7F}},
    {"43 10 ", true, kOk, 3, 0, {0x43, 0x10}},
    {"7f 0a dv", true, kOk, 4, 3, {0x7F, 0x0A, 0x7F}},
    {"4V", true, kOk, 2, 0, {0x04}},
    {"D5", false, kAbove127, 2, 0, {0xD5}},
    {"DV", true, kOk, 2, 1, {0x7F}},
    {"01 02 03 04 05 06 07 08 09 0A 0B 0C ", true, kOk, 13, 0,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"01 02 03 04 05 06 07 08 09 0A 0B 0C 0", false, kTooLong, -1, -1, {}},
    {"01 02 03 04 05 06 07 08 09 0A 0B 0C 0D", false, kTooLong, -1, -1, {}},
    {"", false, kTooShort, -1, -1, {}},
    {"4", false, kTooShort, -1, -1, {}},
    {"4 10", false, kIncomplete, -1, -1, {}},
    {"43 1", false, kIncomplete, -1, -1, {}},
    {" 43", false, kIncomplete, -1, -1, {}},
    {"43  10", false, kIncomplete, -1, -1, {}},
    {"4310", false, kNotDelimited, -1, -1, {}},
    {"43,10", false, kNotDelimited, -1, -1, {}},
    {"4G", false, kNonHex, -1, -1, {}},
    {"VD", false, kNonHex, -1, -1, {}},
    {"DX", false, kNonHex, -1, -1, {}},
    {"DV DV", false, kTwoPositions, -1, -1, {}},
    {"10 DV 20 DV", false, kTwoPositions, -1, -1, {}},
};

TEST(SysExControlData, ParsesAndChecksTexts)
{
    for (const ParseCase& c : kParseCases)
    {
        SCOPED_TRACE(c.Text);
        CSysExControlData data;
        wxString status;
        EXPECT_EQ(ParseSysExControlData(data, c.Text, &status), c.Ok);
        EXPECT_EQ(status, c.Status);
        if (c.Length < 0)
            continue;
        EXPECT_EQ(data.Length, c.Length);
        EXPECT_EQ(data.ValuePosition, c.ValuePosition);
        for (size_t i = 0; i < c.Bytes.size(); ++i)
            EXPECT_EQ(data.Data[i], c.Bytes[i]) << "byte " << i;
    }
}

TEST(SysExControlData, ParseAcceptsANullStatus)
{
    CSysExControlData data;
    EXPECT_TRUE(ParseSysExControlData(data, "43 DV", nullptr));
    EXPECT_FALSE(ParseSysExControlData(data, "4", nullptr));
}

TEST(SysExControlData, FormatIsTheParsersInverse)
{
    for (const char* text : {"43 DV ", "F0 43 DV 10 ", "DV ", "00 7E 01 "})
    {
        CSysExControlData data;
        ParseSysExControlData(data, text, nullptr);
        EXPECT_EQ(FormatSysExControlData(data), text);
    }
    EXPECT_EQ(FormatSysExControlData(CSysExControlData()), "");
}

TEST(SysExControlData, FormatNeverGoesPastTheWorkingLength)
{
    CSysExControlData data;
    data.Length = 20; // as a file may hold it
    data.Data.fill(0x11);
    const wxString text = FormatSysExControlData(data);
    EXPECT_EQ(text.length(), 12u * 3);
}

TEST(SysExControlData, TextWithoutValuePositionClearsThePreviousOne)
{
    CSysExControlData data;
    ASSERT_TRUE(ParseSysExControlData(data, "43 DV", nullptr));
    ASSERT_EQ(data.ValuePosition, 2);
    EXPECT_TRUE(ParseSysExControlData(data, "10 20", nullptr));
    EXPECT_EQ(data.ValuePosition, 0);
    EXPECT_EQ(FormatSysExControlData(data), "10 20 ");
}

TEST(SysExControlData, BytesBeyondTheNewLengthAreKept)
{
    CSysExControlData data;
    data.Data[5] = 0x33;
    ASSERT_TRUE(ParseSysExControlData(data, "10 20", nullptr));
    EXPECT_EQ(data.Data[5], 0x33);
}

struct CheckCase
{
    int Length;
    int ValuePosition;
    int HighByteAt; // index of a byte 80, or -1
    bool Ok;
    const char* Status;
};

TEST(SysExControlData, Check)
{
    const CheckCase cases[] = {
        {1, 0, -1, true, kOk},
        {13, 0, -1, true, kOk},
        {14, 0, -1, false, "Message too long"},
        {4, 3, -1, true, kOk},
        {4, 4, -1, false, "Value appears after message end (FO)"},
        {4, 5, -1, false, "Value appears after message end (FO)"},
        {1, 1, -1, false, "Value appears after message end (FO)"},
        {5, 0, 0, false, kAbove127},
        {5, 0, 11, false, kAbove127},
        {5, 0, 12, true, kOk}, // past the working length: not checked
    };
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Length << "/" << c.ValuePosition << "/" << c.HighByteAt);
        CSysExControlData data;
        data.Length = static_cast<uint8_t>(c.Length);
        data.ValuePosition = static_cast<uint8_t>(c.ValuePosition);
        if (c.HighByteAt >= 0)
            data.Data[c.HighByteAt] = 0x80;
        wxString status;
        EXPECT_EQ(ValidateSysExControlData(data, &status), c.Ok);
        EXPECT_EQ(status, c.Status);
    }
}

TEST(SysExControlData, DefaultsAndCopiesEveryByte)
{
    const CSysExControlData fresh;
    EXPECT_EQ(fresh.SysExByte0, 0);
    EXPECT_EQ(fresh.Length, 1);
    EXPECT_EQ(fresh.ValuePosition, 0);
    for (uint8_t b : fresh.Data)
        EXPECT_EQ(b, 0);

    CSysExControlData source;
    for (int i = 0; i < CSysExControlData::kMaxDataBytes; ++i)
        source.Data[i] = static_cast<uint8_t>(0x40 + i);
    const CSysExControlData copy(source);
    CSysExControlData assigned;
    assigned = source;
    EXPECT_EQ(copy.Data, source.Data);
    EXPECT_EQ(assigned.Data, source.Data);
}

TEST(SysExControlData, EqualityComparesTheWorkingBytesOnly)
{
    CSysExControlData a, b;
    b.Data[15] = 0x55;
    EXPECT_TRUE(a == b);
    b.Data[11] = 0x01;
    EXPECT_FALSE(a == b);

    for (auto change : {+[](CSysExControlData& d) { d.SysExByte0 = 1; },
                        +[](CSysExControlData& d) { d.Length = 2; },
                        +[](CSysExControlData& d) { d.ValuePosition = 1; },
                        +[](CSysExControlData& d) { d.Data[0] = 1; }})
    {
        CSysExControlData c;
        change(c);
        EXPECT_FALSE(c == CSysExControlData());
    }
}

TEST(SevenBit, JoinAndSplit)
{
    EXPECT_EQ(Join7Bit(1, 0), 128);
    EXPECT_EQ(Join7Bit(0x7F, 0x7F), 16383);
    EXPECT_EQ(Join7Bit(0, 0x1FF), 0xFF);      // lo taken as a byte
    EXPECT_EQ(Join7Bit(0x80, 0), 0x4000);     // hi not masked

    struct
    {
        unsigned Value;
        uint8_t Hi, Lo;
    } const splits[] = {{16383, 0x7F, 0x7F}, {128, 1, 0}, {127, 0, 0x7F}, {0, 0, 0}, {0x4000, 0, 0}, {8192, 0x40, 0}};
    for (const auto& s : splits)
    {
        uint8_t hi = 0xAA, lo = 0xAA;
        Split7Bit(s.Value, hi, lo);
        EXPECT_EQ(hi, s.Hi) << s.Value;
        EXPECT_EQ(lo, s.Lo) << s.Value;
    }
}
} // namespace
