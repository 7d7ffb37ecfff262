#include "midi/Input.h"
#include "midi/PacketParser.h"
#include "tests/support/QueueOnlyInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

struct Parsed
{
    std::vector<MIDI::Event> events;
    // Whole messages, and what had come of the interrupted ones, in order.
    std::vector<Bytes> sysex;
    std::vector<Bytes> interrupted;
};

// Feeds the packets in order to one input, as the MIDI thread would.
Parsed Parse(const std::vector<Bytes>& packets, std::uint64_t time = 77)
{
    MIDI::Reference<QueueOnlyInput> input = MIDI::Reference<QueueOnlyInput>::Adopt(new QueueOnlyInput);
    for (const Bytes& packet : packets)
        MIDI::ParsePacket(*input.Get(), packet.data(), packet.size(), time);
    Parsed parsed;
    while (input->Poll())
        parsed.events.push_back(input->Pop());
    while (input->PollSysex())
    {
        MIDI::ReceivedSysex message = input->PopSysex();
        (message.interrupted ? parsed.interrupted : parsed.sysex).push_back(std::move(message.bytes));
    }
    return parsed;
}

// The case's description as a test name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

struct Expected
{
    std::uint8_t status;
    int data1;
    int data2;
};

struct ShortCase
{
    const char* name;
    Bytes packet;
    std::vector<Expected> events;
};

void PrintTo(const ShortCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShortMessages : public testing::TestWithParam<ShortCase>
{
};

TEST_P(ShortMessages, YieldTheseEventsAndNoSysex)
{
    const ShortCase& c = GetParam();
    const Parsed parsed = Parse({c.packet});
    ASSERT_EQ(parsed.events.size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.events[i].status, c.events[i].status);
        EXPECT_EQ(parsed.events[i].data1, c.events[i].data1);
        EXPECT_EQ(parsed.events[i].data2, c.events[i].data2);
        EXPECT_EQ(parsed.events[i].time, 77u);
    }
    EXPECT_TRUE(parsed.sysex.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Packets, ShortMessages,
    testing::Values(
        ShortCase{"two notes", {0x90, 0x3C, 0x64, 0x80, 0x3C, 0x00}, {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0}}},
        ShortCase{"program change", {0xC5, 0x07}, {{0xC5, 0x07, 0}}},
        ShortCase{"clock", {0xF8}, {{0xF8, 0, 0}}},
        ShortCase{"controller cut short", {0xB0, 0x07}, {}},
        ShortCase{"undefined byte skipped", {0xF4, 0x90, 0x3C, 0x64}, {{0x90, 0x3C, 0x64}}},
        ShortCase{"running status not expanded",
                  {0x90, 0x3C, 0x64, 0x3E, 0x64, 0x80, 0x3C, 0x00},
                  {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0}}},
        ShortCase{"every length-0 byte skipped",
                  {0xF4, 0xF5, 0xF7, 0xF9, 0xFD, 0xFE},
                  {{0xFE, 0, 0}}},
        ShortCase{"mixed lengths",
                  {0xA1, 0x10, 0x20, 0xD2, 0x30, 0xE3, 0x00, 0x40, 0xB4, 0x07, 0x7F},
                  {{0xA1, 0x10, 0x20}, {0xD2, 0x30, 0}, {0xE3, 0x00, 0x40}, {0xB4, 0x07, 0x7F}}},
        ShortCase{"system common",
                  {0xF1, 0x05, 0xF2, 0x01, 0x02, 0xF3, 0x03, 0xF6},
                  {{0xF1, 0x05, 0}, {0xF2, 0x01, 0x02}, {0xF3, 0x03, 0}, {0xF6, 0, 0}}},
        ShortCase{"real time", {0xFA, 0xFB, 0xFC, 0xFF}, {{0xFA, 0, 0}, {0xFB, 0, 0}, {0xFC, 0, 0}, {0xFF, 0, 0}}},
        ShortCase{"F0 inside a run reads as three bytes",
                  {0x90, 0x3C, 0x64, 0xF0, 0x01, 0x02},
                  {{0x90, 0x3C, 0x64}, {0xF0, 0x01, 0x02}}},
        ShortCase{"empty packet", {}, {}}),
    CaseName<ShortCase>);

TEST(MessageLength, FollowsTheTableForEveryStatusByte)
{
    const int channel[7] = {3, 3, 3, 3, 2, 2, 3};
    const int system[16] = {3, 2, 3, 2, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1};
    for (int status = 0; status < 0x100; ++status)
    {
        int expected = 0;
        if (status >= 0xF0)
            expected = system[status - 0xF0];
        else if (status >= 0x80)
            expected = channel[(status - 0x80) / 16];
        EXPECT_EQ(MIDI::MessageLength(static_cast<std::uint8_t>(status)), expected) << std::hex << status;
    }
}

struct SysexCase
{
    const char* name;
    std::vector<Bytes> packets;
    std::vector<Bytes> sysex;
    std::size_t events;
    // What had come of each message cut short, in order.
    std::vector<Bytes> interrupted = {};
};

void PrintTo(const SysexCase& c, std::ostream* out)
{
    *out << c.name;
}

class SystemExclusive : public testing::TestWithParam<SysexCase>
{
};

TEST_P(SystemExclusive, AssemblesAcrossPackets)
{
    const SysexCase& c = GetParam();
    const Parsed parsed = Parse(c.packets);
    EXPECT_EQ(parsed.sysex, c.sysex);
    EXPECT_EQ(parsed.events.size(), c.events);
    EXPECT_EQ(parsed.interrupted, c.interrupted);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, SystemExclusive,
    testing::Values(
        SysexCase{"whole", {{0xF0, 0x00, 0x3E, 0x71, 0xF7}}, {{0xF0, 0x00, 0x3E, 0x71, 0xF7}}, 0},
        SysexCase{"three packets, bytes after F7 ignored",
                  {{0xF0, 0x00, 0x3E, 0x71}, {0x01, 0x02, 0x03}, {0x04, 0xF7, 0x00, 0x00}},
                  {{0xF0, 0x00, 0x3E, 0x71, 0x01, 0x02, 0x03, 0x04, 0xF7}},
                  0},
        SysexCase{"junk before F0", {{0x12, 0x34, 0xF0, 0x05, 0xF7}}, {{0xF0, 0x05, 0xF7}}, 0},
        SysexCase{"stray F7 before F0", {{0xF7, 0x12, 0xF0, 0x01, 0xF7}}, {{0xF0, 0x01, 0xF7}}, 0},
        SysexCase{"data bytes alone", {{0x01, 0x02, 0x03}}, {}, 0},
        SysexCase{"F7 alone", {{0xF7}}, {}, 0},
        SysexCase{"second message in the same packet ignored",
                  {{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}},
                  {{0xF0, 0x01, 0xF7}},
                  0},
        SysexCase{"two messages in their own packets",
                  {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}},
                  {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}},
                  0},
        SysexCase{"real-time messages between the pieces",
                  {{0xF0, 0x01}, {0xF8}, {0x02}, {0xFE, 0xFF}, {0xF7}},
                  {{0xF0, 0x01, 0x02, 0xF7}},
                  3},
        SysexCase{"real-time bytes inside a packet", {{0xF0, 0x01, 0xF8, 0x02, 0xF7}}, {{0xF0, 0x01, 0x02, 0xF7}}, 0},
        SysexCase{"unfinished message waits", {{0xF0, 0x01, 0x02}}, {}, 0},
        SysexCase{"F0 interrupts the unfinished message and starts the next",
                  {{0xF0, 0x01, 0x02}, {0xF0, 0x00, 0x3E}, {0x71, 0xF7}},
                  {{0xF0, 0x00, 0x3E, 0x71, 0xF7}},
                  0,
                  {{0xF0, 0x01, 0x02}}},
        SysexCase{"F0 inside a packet starts afresh",
                  {{0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7}},
                  {{0xF0, 0x03, 0xF7}},
                  0,
                  {{0xF0, 0x01, 0x02}}},
        SysexCase{"a short message interrupts the unfinished message",
                  {{0xF0, 0x01}, {0x90, 0x3C, 0x64}, {0x02, 0xF7}, {0xF0, 0x04, 0xF7}},
                  {{0xF0, 0x04, 0xF7}},
                  1,
                  {{0xF0, 0x01}}},
        SysexCase{"a status byte inside a packet interrupts the message",
                  {{0xF0, 0x01, 0xB0, 0x07, 0xF7}, {0x05, 0xF7}},
                  {},
                  0,
                  {{0xF0, 0x01}}},
        SysexCase{"a real-time message interrupts nothing",
                  {{0xF0, 0x01}, {0xF8}, {0xFE}, {0x02, 0xF7}},
                  {{0xF0, 0x01, 0x02, 0xF7}},
                  2},
        SysexCase{"a message interrupted twice, then whole",
                  {{0xF0, 0x01, 0x02}, {0xF0, 0x01}, {0xC0, 0x05}, {0xF0, 0x01, 0x02, 0x03, 0xF7}},
                  {{0xF0, 0x01, 0x02, 0x03, 0xF7}},
                  1,
                  {{0xF0, 0x01, 0x02}, {0xF0, 0x01}}},
        SysexCase{"a status byte with nothing unfinished interrupts nothing",
                  {{0xF0, 0x01, 0xF7}, {0x90, 0x3C, 0x64}},
                  {{0xF0, 0x01, 0xF7}},
                  1},
        SysexCase{"junk around a message split in three",
                  {{0x12, 0xF7, 0xF0, 0x00}, {0x3E, 0x71}, {0x05, 0xF7, 0x55, 0xF7}},
                  {{0xF0, 0x00, 0x3E, 0x71, 0x05, 0xF7}},
                  0}),
    CaseName<SysexCase>);

// A note whose two data bytes carry its number n (0 .. 16383).
Bytes NumberedNote(int n)
{
    return {0x90, static_cast<std::uint8_t>(n & 0x7F), static_cast<std::uint8_t>(n >> 7)};
}

int NumberOf(const MIDI::Event& event)
{
    return event.data1 | (event.data2 << 7);
}

// A device that sends without pause: the input keeps what the main thread
// needs and drops the rest instead of growing without end.
TEST(InputBounds, AFloodOfShortMessagesKeepsTheNewest1024)
{
    std::vector<Bytes> packets;
    for (int n = 0; n < 3000; ++n)
        packets.push_back(NumberedNote(n));
    const Parsed parsed = Parse(packets);
    ASSERT_EQ(parsed.events.size(), 1024u);
    EXPECT_EQ(NumberOf(parsed.events.front()), 1976);
    EXPECT_EQ(NumberOf(parsed.events.back()), 2999);
}

TEST(InputBounds, AFloodOfSysexKeepsTheFirst64)
{
    std::vector<Bytes> packets;
    for (int n = 0; n < 100; ++n)
        packets.push_back({0xF0, static_cast<std::uint8_t>(n), 0xF7});
    const Parsed parsed = Parse(packets);
    ASSERT_EQ(parsed.sysex.size(), 64u);
    EXPECT_EQ(parsed.sysex.front(), (Bytes{0xF0, 0x00, 0xF7}));
    EXPECT_EQ(parsed.sysex.back(), (Bytes{0xF0, 63, 0xF7}));
}

TEST(InputBounds, ASysexLongerThan64KiBIsInterruptedAndTheNextArrives)
{
    // 65,536 bytes in all is the most a message may have.
    Bytes longest(65536, 0x11);
    longest.front() = 0xF0;
    longest.back() = 0xF7;
    Bytes tooLong(65537, 0x22);
    tooLong.front() = 0xF0;
    tooLong.back() = 0xF7;

    std::vector<Bytes> packets;
    for (const Bytes* message : {&longest, &tooLong})
    {
        for (std::size_t at = 0; at < message->size(); at += 4096)
            packets.emplace_back(message->begin() + static_cast<long>(at),
                                 message->begin() + static_cast<long>(std::min(message->size(), at + 4096)));
    }
    packets.push_back({0xF0, 0x01, 0xF7});
    const Parsed parsed = Parse(packets);
    ASSERT_EQ(parsed.sysex.size(), 2u);
    EXPECT_EQ(parsed.sysex[0], longest);
    EXPECT_EQ(parsed.sysex[1], (Bytes{0xF0, 0x01, 0xF7}));
    // Handed over as interrupted once it reached the most, with what had
    // come; the rest of it up to the next F0 is nobody's.
    ASSERT_EQ(parsed.interrupted.size(), 1u);
    EXPECT_EQ(parsed.interrupted[0], Bytes(tooLong.begin(), tooLong.begin() + 65536));
}

// Each message carries the conversation its F0 came in, however late its
// F7 comes; what is being assembled is told with its conversation.
TEST(InputConversations, AMessageBelongsToTheConversationOfItsF0)
{
    MIDI::Reference<QueueOnlyInput> input = MIDI::Reference<QueueOnlyInput>::Adopt(new QueueOnlyInput);
    const auto parse = [&input](const Bytes& packet) {
        MIDI::ParsePacket(*input.Get(), packet.data(), packet.size(), 1);
    };
    EXPECT_FALSE(input->GetArriving());

    input->SetConversation(5);
    parse({0xF0, 0x01, 0x02});
    input->SetConversation(6);
    ASSERT_TRUE(input->GetArriving());
    EXPECT_EQ(input->GetArriving()->conversation, 5u);
    EXPECT_EQ(input->GetArriving()->bytes, 3u);
    parse({0x03, 0xF8, 0x04});
    EXPECT_EQ(input->GetArriving()->bytes, 5u); // the real-time byte is no part of it
    parse({0xF7});
    EXPECT_FALSE(input->GetArriving());

    parse({0xF0, 0x05});
    input->SetConversation(7);
    parse({0x90, 0x3C, 0x64}); // interrupts it
    EXPECT_FALSE(input->GetArriving());
    parse({0xF0, 0x06});
    parse({0xF0, 0x07, 0xF7}); // interrupts it, and is whole

    struct Seen
    {
        Bytes bytes;
        std::uint32_t conversation;
        bool interrupted;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    while (input->PollSysex())
    {
        const MIDI::ReceivedSysex message = input->PopSysex();
        seen.push_back({message.bytes, message.conversation, message.interrupted});
    }
    const std::vector<Seen> expected = {{{0xF0, 0x01, 0x02, 0x03, 0x04, 0xF7}, 5, false},
                                        {{0xF0, 0x05}, 6, true},
                                        {{0xF0, 0x06}, 7, true},
                                        {{0xF0, 0x07, 0xF7}, 7, false}};
    EXPECT_TRUE(seen == expected);
}
} // namespace
