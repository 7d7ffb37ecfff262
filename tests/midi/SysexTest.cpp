#include "midi/Sysex.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

struct AppendCase
{
    Bytes input;
    std::vector<bool> complete; // what each Append returned
    Bytes bytes;
    bool inProgress;
};

void PrintTo(const AppendCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.input);
}

class SysexAppend : public testing::TestWithParam<AppendCase>
{
};

TEST_P(SysexAppend, KeepsTheMessageFromF0ThroughF7)
{
    const AppendCase& c = GetParam();
    MIDI::Sysex message;
    std::vector<bool> complete;
    for (std::uint8_t byte : c.input)
        complete.push_back(message.Append(byte));
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(message.Bytes(), c.bytes);
    EXPECT_EQ(message.InProgress(), c.inProgress);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, SysexAppend,
    testing::Values(
        // Bytes before F0 are ignored.
        AppendCase{{0x01, 0xF7, 0xF0, 0x02, 0xF7}, {false, false, false, false, true}, {0xF0, 0x02, 0xF7}, false},
        // A complete message keeps its bytes until the next F0...
        AppendCase{{0xF0, 0x05, 0xF7, 0x06, 0xF7, 0x90}, {false, false, true, false, false, false},
                   {0xF0, 0x05, 0xF7}, false},
        // ...which starts afresh.
        AppendCase{{0xF0, 0x05, 0xF7, 0xF0, 0x06}, {false, false, true, false, false}, {0xF0, 0x06}, true},
        AppendCase{{0xF0, 0xF7}, {false, true}, {0xF0, 0xF7}, false},
        AppendCase{{0x7F, 0x00}, {false, false}, {}, false},
        // Cut short: still waiting for the rest.
        AppendCase{{0xF0, 0x01, 0x02}, {false, false, false}, {0xF0, 0x01, 0x02}, true},
        // An unfinished message is dropped at the next F0, which starts
        // the message that follows.
        AppendCase{{0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7}, {false, false, false, false, false, true},
                   {0xF0, 0x03, 0xF7}, false},
        // Real-time bytes come between any two bytes and are no part of it.
        AppendCase{{0xF0, 0x01, 0xF8, 0x02, 0xFE, 0xFF, 0xF7}, {false, false, false, false, false, false, true},
                   {0xF0, 0x01, 0x02, 0xF7}, false},
        AppendCase{{0xF0, 0x01, 0xF7, 0xF8}, {false, false, true, false}, {0xF0, 0x01, 0xF7}, false},
        // Any other status byte ends an unfinished message, which is
        // dropped, and what follows up to the next F0 is ignored.
        AppendCase{{0xF0, 0x01, 0x90, 0x3C, 0xF7}, {false, false, false, false, false}, {}, false},
        AppendCase{{0xF0, 0x01, 0xF1, 0x02, 0xF0, 0x04, 0xF7}, {false, false, false, false, false, false, true},
                   {0xF0, 0x04, 0xF7}, false},
        AppendCase{{0xF0, 0xF4}, {false, false}, {}, false}));

TEST(SysexFromBuffer, StopsAtTheFirstF7)
{
    const Bytes buffer = {0x10, 0xF0, 0x01, 0xF7, 0x02, 0xF7};
    const MIDI::Sysex message(buffer.data(), buffer.size());
    EXPECT_EQ(message.Bytes(), (Bytes{0xF0, 0x01, 0xF7}));
    EXPECT_FALSE(message.InProgress());
}

TEST(SysexFromBuffer, WithoutF7StopsAtTheBufferEnd)
{
    // Exactly sized on the heap, so that a read past the end is caught.
    const auto buffer = std::make_unique<std::uint8_t[]>(3);
    buffer[0] = 0xF0;
    buffer[1] = 0x01;
    buffer[2] = 0x02;
    const MIDI::Sysex message(buffer.get(), 3);
    EXPECT_EQ(message.Bytes(), (Bytes{0xF0, 0x01, 0x02}));
    EXPECT_TRUE(message.InProgress());
}
} // namespace
