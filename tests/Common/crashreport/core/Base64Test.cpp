#include "Common/crashreport/Base64.h"
#include "tests/Common/crashreport/core/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Base64Case
{
    const char* Name;
    std::vector<unsigned char> Bytes;
    std::string Lines;
};

class Base64Lines : public testing::TestWithParam<Base64Case>
{
};

TEST_P(Base64Lines, EncodeInLinesOf72Characters)
{
    const Base64Case& c = GetParam();
    std::string text = "kept:";
    EncodeBase64Lines(c.Bytes.data(), c.Bytes.size(), text);
    EXPECT_EQ(text, "kept:" + c.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Base64, Base64Lines,
    testing::Values(Base64Case{"no bytes give no line", {}, ""},
                    Base64Case{"one byte, two padding characters", {'M'}, "TQ==\n"},
                    Base64Case{"two bytes, one padding character", {'M', 'a'}, "TWE=\n"},
                    Base64Case{"three bytes, no padding", {'M', 'a', 'n'}, "TWFu\n"},
                    Base64Case{"the top and bottom of the alphabet", {0xFB, 0xFF, 0xBF, 0x00, 0x10, 0x83},
                               "+/+/ABCD\n"},
                    Base64Case{"54 bytes fill one line", std::vector<unsigned char>(54, 0x00),
                               std::string(72, 'A') + "\n"},
                    Base64Case{"55 bytes start a second line of 4 characters", std::vector<unsigned char>(55, 0xFF),
                               std::string(72, '/') + "\n/w==\n"},
                    Base64Case{"108 bytes fill two lines", std::vector<unsigned char>(108, 0x00),
                               std::string(72, 'A') + "\n" + std::string(72, 'A') + "\n"}),
    CaseName());
}
