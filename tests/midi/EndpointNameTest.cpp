#include "midi/EndpointName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace
{
struct NameCase
{
    const char* what;
    std::optional<std::string> name;
    std::optional<std::string> deviceName;
    std::optional<std::string> model;
    bool useDeviceName;
    bool withDevice;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.what;
}

class EndpointNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(EndpointNames, FollowTheNamingRules)
{
    const NameCase& c = GetParam();
    MIDI::Endpoint endpoint;
    endpoint.name = c.name;
    endpoint.deviceName = c.deviceName;
    endpoint.model = c.model;
    EXPECT_EQ(MIDI::GetEndpointName(endpoint, c.useDeviceName, c.withDevice), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EndpointNames,
    testing::Values(
        NameCase{"device and port", "Port 1", "Tessel", "TS-1", true, true, "Tessel: Port 1"},
        NameCase{"device alone", "Port 1", "Tessel", "TS-1", true, false, "Tessel"},
        NameCase{"model in place of the device name", "Port 1", "Tessel", "TS-1", false, true, "TS-1: Port 1"},
        NameCase{"port without a device", "Port 1", std::nullopt, std::nullopt, true, true, "Port 1"},
        NameCase{"no model leaves the port name", "Port 1", "Tessel", std::nullopt, false, true, "Port 1"},
        NameCase{"unreadable port name", std::nullopt, "Tessel", "TS-1", true, true, ""},
        NameCase{"Vell becomes Tambrel", "Out", "Vellum 2", std::nullopt, true, true, "Tambrel"},
        NameCase{"Vell without a device", "Vell", std::nullopt, std::nullopt, true, true, "Tambrel"},
        NameCase{"Vel is not enough", "Out", "Vel", std::nullopt, true, true, "Vel: Out"},
        NameCase{"Vell only at the start", "Vell", "Tessel", std::nullopt, true, true, "Tessel: Vell"},
        // U+00FC (two bytes), U+20AC (three bytes), U+1F3B9 (four bytes).
        NameCase{"non-ASCII letters become blanks", "P\xC3\xBCrt \xE2\x82\xAC\xF0\x9F\x8E\xB9", std::nullopt,
                 std::nullopt, true, true, "P rt   "},
        NameCase{"non-ASCII in the device name", "In", "T\xC3\xA9ssel", std::nullopt, true, true, "T ssel: In"}));

TEST(EndpointNames, AreCutTo511Characters)
{
    MIDI::Endpoint endpoint;
    endpoint.name = std::string(600, 'p');
    EXPECT_EQ(MIDI::GetEndpointName(endpoint, true, true), std::string(511, 'p'));
}

TEST(AsciiText, TurnsEachBrokenByteIntoOneBlank)
{
    // A lone continuation byte, a lead byte cut short, an invalid lead byte.
    EXPECT_EQ(MIDI::ToAsciiText("a\x80" "b\xC3" "c\xFF" "d"), "a b c d");
    EXPECT_EQ(MIDI::ToAsciiText("\xE2\x82"), "  ");
}
} // namespace
