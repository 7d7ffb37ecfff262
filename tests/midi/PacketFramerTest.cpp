#include "midi/PacketFramer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

struct FramerCase
{
    const char* what;
    std::vector<Bytes> pieces; // as read from the stream
    std::vector<Bytes> packets;
};

void PrintTo(const FramerCase& c, std::ostream* out)
{
    *out << c.what;
}

class PacketFraming : public testing::TestWithParam<FramerCase>
{
};

TEST_P(PacketFraming, NeverMixesSysexWithShortMessages)
{
    const FramerCase& c = GetParam();
    MIDI::PacketFramer framer;
    std::vector<Bytes> packets;
    for (const Bytes& piece : c.pieces)
        framer.Feed(piece.data(), piece.size(), [&packets](Bytes packet) { packets.push_back(std::move(packet)); });
    EXPECT_EQ(packets, c.packets) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PacketFraming,
    testing::Values(
        FramerCase{"notes and a dump in one piece",
                   {{0x90, 0x3C, 0x64, 0xF0, 0x01, 0x02, 0xF7, 0xC0, 0x05}},
                   {{0x90, 0x3C, 0x64}, {0xF0, 0x01, 0x02, 0xF7}, {0xC0, 0x05}}},
        FramerCase{"short message split between pieces", {{0x90, 0x3C}, {0x64, 0x80}, {0x3C, 0x00}},
                   {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x00}}},
        FramerCase{"dump split between pieces", {{0xF0, 0x01}, {0x02}, {0x03, 0xF7}},
                   {{0xF0, 0x01}, {0x02}, {0x03, 0xF7}}},
        FramerCase{"stray data bytes dropped", {{0x01, 0x02, 0x90, 0x3C, 0x64, 0xF7}}, {{0x90, 0x3C, 0x64}}},
        FramerCase{"message cut by a dump dropped", {{0x90, 0x3C, 0xF0, 0x01, 0xF7}}, {{0xF0, 0x01, 0xF7}}},
        FramerCase{"real time alone", {{0xF8}, {0xFE}}, {{0xF8}, {0xFE}}},
        FramerCase{"clock inside a message goes out first", {{0x90, 0x3C}, {0xF8, 0x64}},
                   {{0xF8, 0x90, 0x3C, 0x64}}},
        FramerCase{"undefined real time inside a message dropped", {{0x90, 0xFD, 0x3C, 0xFE, 0x64}},
                   {{0xFE, 0x90, 0x3C, 0x64}}},
        FramerCase{"status inside a message drops it", {{0x90, 0x3C, 0x80, 0x3C, 0x00}}, {{0x80, 0x3C, 0x00}}},
        FramerCase{"status drops a message left waiting by the last piece", {{0x90, 0x3C}, {0xC0, 0x05}},
                   {{0xC0, 0x05}}},
        FramerCase{"real time inside a dump goes out where it comes", {{0xF0, 0x01, 0xF8, 0x02}, {0xFE, 0xF7}},
                   {{0xF0, 0x01}, {0xF8}, {0x02}, {0xFE}, {0xF7}}},
        FramerCase{"undefined real time inside a dump dropped", {{0xF0, 0x01, 0xFD, 0x02, 0xF7}},
                   {{0xF0, 0x01}, {0x02, 0xF7}}},
        // What came of a dump that another message cuts goes on first: the
        // input tells it was interrupted.
        FramerCase{"a dump cut by F0 gives way to the next", {{0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7}},
                   {{0xF0, 0x01, 0x02}, {0xF0, 0x03, 0xF7}}},
        FramerCase{"a dump cut by a note gives way to the note", {{0xF0, 0x01}, {0x02, 0x90, 0x3C, 0x64, 0x05, 0xF7}},
                   {{0xF0, 0x01}, {0x02}, {0x90, 0x3C, 0x64}}},
        FramerCase{"a dump cut by a byte that is no message says so", {{0xF0, 0x01, 0xF4, 0x02, 0xF7}},
                   {{0xF0, 0x01}, {0xF4}}},
        FramerCase{"that byte alone is dropped", {{0xF4, 0x90, 0x3C, 0x64}}, {{0x90, 0x3C, 0x64}}}));
} // namespace
