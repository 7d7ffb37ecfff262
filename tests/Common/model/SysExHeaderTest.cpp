#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using Bytes = std::vector<unsigned char>;

const Bytes kNewSarnix = {0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};

Bytes WithByte(Bytes bytes, std::size_t index, unsigned char value)
{
    bytes[index] = value;
    return bytes;
}

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

TEST(SysExHeader, NewHeaderBytes)
{
    EXPECT_EQ(CSarnixSysExHeader().ToSysEx().Bytes(), kNewSarnix);
    EXPECT_EQ(CSysExHeader(0x00).ToSysEx().Bytes(), WithByte(kNewSarnix, 5, 0x00));
    EXPECT_EQ(CSysExHeader(0x05).ToSysEx().Bytes(), WithByte(kNewSarnix, 5, 0x05));
    EXPECT_EQ(CSarnixSysExHeader().GetOSVersion(), COSVersion(0x11, 0x02));
    EXPECT_EQ(CSarnixSysExHeader().GetOSVersion().ToString(), "2.1.02");
}

TEST(SysExHeader, NumberAndBankFlagGoToBytes12And7)
{
    CSarnixSysExHeader header;
    header.SetTemplateNumber(32);
    header.SetBankFlag(true);
    Bytes expected = WithByte(WithByte(kNewSarnix, 12, 32), 7, 1);
    EXPECT_EQ(header.ToSysEx().Bytes(), expected);
    EXPECT_EQ(header.GetTemplateNumber(), 32);
    EXPECT_TRUE(header.GetBankFlag());

    header.SetBankFlag(false);
    EXPECT_EQ(header.ToSysEx().Bytes(), WithByte(expected, 7, 0));
}

TEST(SysExHeader, CopyTakesAllThirteenBytes)
{
    CSysExHeader source(0x00);
    const Bytes bytes = {0xF0, 0x00, 0x3E, 0x71, 0x01, 0x00, 0x7E, 0x01, 0x05, 0x7F, 0x7F, 0x06, 0x09};
    int pos = 0;
    source.FromSysEx(Stream(bytes), &pos);
    CSarnixSysExHeader copy;
    static_cast<CSysExHeader&>(copy) = source;
    EXPECT_EQ(copy.ToSysEx().Bytes(), bytes);
    EXPECT_EQ(CSysExHeader(source).ToSysEx().Bytes(), bytes);
}

struct HeaderCase
{
    const char* name;
    Bytes bytes;
    bool valid;
    bool makerID;
    eTemplateModel model;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderCheck : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderCheck, ValidityMakerAndModel)
{
    CSysExHeader header(0x00);
    int pos = 0;
    EXPECT_EQ(header.FromSysEx(Stream(GetParam().bytes), &pos), GetParam().valid);
    EXPECT_EQ(pos, 13);
    EXPECT_EQ(header.IsValid(), GetParam().valid);
    EXPECT_EQ(header.HasMakerID(), GetParam().makerID);
    EXPECT_EQ(header.GetTemplateModel(), GetParam().model);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderCheck,
    testing::Values(
        HeaderCase{"Sarnix", kNewSarnix, true, true, kTemplateModelSarnix},
        HeaderCase{"Kalvo", WithByte(kNewSarnix, 5, 0x00), true, true, kTemplateModelKalvo},
        HeaderCase{"PavrekByByte4", WithByte(WithByte(kNewSarnix, 5, 0x00), 4, 0x01), false, true,
                   kTemplateModelPavrek},
        HeaderCase{"QuenloWhateverValidity", WithByte(kNewSarnix, 5, 0x04), false, true, kTemplateModelQuenlo},
        HeaderCase{"QuenloByte4IsNotLooked", WithByte(WithByte(kNewSarnix, 5, 0x04), 4, 0x01), false, true,
                   kTemplateModelQuenlo},
        HeaderCase{"Mirozan", WithByte(kNewSarnix, 5, 0x05), false, true, kTemplateModelMirozan},
        HeaderCase{"UnknownModel", WithByte(kNewSarnix, 5, 0x06), false, true, kTemplateModelNone},
        HeaderCase{"UnknownModel7F", WithByte(kNewSarnix, 5, 0x7F), false, true, kTemplateModelNone},
        HeaderCase{"Byte6Is7E", WithByte(kNewSarnix, 6, 0x7E), false, true, kTemplateModelSarnix},
        HeaderCase{"Byte4Is01", WithByte(kNewSarnix, 4, 0x01), false, true, kTemplateModelSarnix},
        HeaderCase{"OtherMaker", WithByte(kNewSarnix, 2, 0x3F), false, false, kTemplateModelSarnix},
        HeaderCase{"FirstMakerByte", WithByte(kNewSarnix, 1, 0x01), false, false, kTemplateModelSarnix},
        // Byte 0 is not looked at.
        HeaderCase{"Byte0NotTested", WithByte(kNewSarnix, 0, 0x00), true, true, kTemplateModelSarnix}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(SysExHeaderRead, ReadsAtThePositionAndAdvances)
{
    Bytes bytes = {0x11, 0x22, 0x33};
    Bytes header = WithByte(WithByte(kNewSarnix, 9, 0x7F), 10, 0x7F);
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.push_back(0x44);

    CSysExHeader read(0x00);
    int pos = 3;
    ASSERT_TRUE(read.FromSysEx(Stream(bytes), &pos));
    EXPECT_EQ(pos, 16);
    EXPECT_EQ(read.ToSysEx().Bytes(), header);
    EXPECT_EQ(read.GetOSVersion().ToString(), "15.7.127");
}

TEST(SysExHeaderRead, InvalidHeaderIsStillTakenAndPassed)
{
    const Bytes bytes = WithByte(kNewSarnix, 6, 0x7E);
    CSarnixSysExHeader header;
    int pos = 0;
    EXPECT_FALSE(header.FromSysEx(Stream(bytes), &pos));
    EXPECT_EQ(pos, 13);
    EXPECT_EQ(header.ToSysEx().Bytes(), bytes);
}

struct PositionCase
{
    const char* name;
    std::size_t length;
    int pos;
};

void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderPosition : public testing::TestWithParam<PositionCase>
{
};

// Every refused position leaves the header and the position as they were.
TEST_P(HeaderPosition, RefusedWithoutReading)
{
    Bytes bytes(GetParam().length, 0x00);
    for (std::size_t i = 0; i + 13 <= bytes.size(); i += 13)
        std::copy(kNewSarnix.begin(), kNewSarnix.end(), bytes.begin() + static_cast<long>(i));
    CSysExHeader header(0x05);
    const Bytes before = header.ToSysEx().Bytes();
    int pos = GetParam().pos;
    EXPECT_FALSE(header.FromSysEx(Stream(bytes), &pos));
    EXPECT_EQ(pos, GetParam().pos);
    EXPECT_EQ(header.ToSysEx().Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Positions, HeaderPosition,
                         testing::Values(PositionCase{"TwelveBytes", 12, 0},
                                         PositionCase{"Empty", 0, 0},
                                         PositionCase{"TwelveLeft", 26, 14},
                                         PositionCase{"AtTheEnd", 26, 26},
                                         PositionCase{"PastTheEnd", 26, 27},
                                         PositionCase{"FarPastTheEnd", 26, 0x7FFFFFFF},
                                         PositionCase{"Negative", 26, -1},
                                         PositionCase{"VeryNegative", 26, -0x7FFFFFFF - 1}),
                         [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

TEST(SysExHeaderRead, LastThirteenBytesAreEnough)
{
    Bytes bytes(26, 0x00);
    std::copy(kNewSarnix.begin(), kNewSarnix.end(), bytes.begin() + 13);
    CSysExHeader header(0x00);
    int pos = 13;
    EXPECT_TRUE(header.FromSysEx(Stream(bytes), &pos));
    EXPECT_EQ(pos, 26);
}

TEST(SysExHeaderRead, NoPositionFails)
{
    CSysExHeader header(0x00);
    EXPECT_FALSE(header.FromSysEx(Stream(kNewSarnix), nullptr));
}

// A model whose header has a test of its own: reading returns that test.
class CLenientHeader : public CSysExHeader
{
public:
    CLenientHeader() : CSysExHeader(kModelMirozan) {}
    bool IsValid() const override { return HasMakerID() && m_bytes[4] == 0x02 && m_bytes[5] == kModelMirozan; }
};

TEST(SysExHeaderRead, ReadingUsesTheSubclassTest)
{
    const Bytes mirozan = WithByte(WithByte(kNewSarnix, 5, 0x05), 6, 0x00);
    CLenientHeader header;
    int pos = 0;
    EXPECT_TRUE(header.FromSysEx(Stream(mirozan), &pos));
    pos = 0;
    EXPECT_FALSE(header.FromSysEx(Stream(kNewSarnix), &pos));
}
}
