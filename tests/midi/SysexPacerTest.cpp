#include "midi/SysexPacer.h"
#include "tests/support/SysExBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using std::chrono::microseconds;

// What a device on the other end got of a 600-byte message sent in chunks
// of 256 bytes at 3125 bytes a second, when the message is cut in the wait
// after a chunk or a chunk cannot go.
struct PacerCase
{
    const char* what;
    int cutInWait;     // the wait (1-based) that the cut ends; 0: none
    int refusedChunk;  // the chunk (1-based) that cannot go; 0: none
    bool whole;
    std::vector<std::size_t> chunks; // the lengths that went, in order
    bool endedWithF7;
    std::vector<microseconds> waits;
};

void PrintTo(const PacerCase& c, std::ostream* out)
{
    *out << c.what;
}

class SysexPacing : public testing::TestWithParam<PacerCase>
{
};

TEST_P(SysexPacing, AMessageCutShortAfterPartOfItWentEndsWithF7)
{
    const PacerCase& c = GetParam();
    const Bytes message = SysExBytes::Message(600, 3);
    Bytes got;
    std::vector<std::size_t> chunks;
    std::vector<microseconds> waits;
    int emitted = 0;
    bool ending = false;
    const auto emit = [&](const std::uint8_t* bytes, std::size_t length, bool end) {
        if (end)
        {
            EXPECT_FALSE(ending) << "a second end";
            ending = true;
            got.insert(got.end(), bytes, bytes + length);
            return true;
        }
        EXPECT_FALSE(ending) << "a chunk after the end";
        if (++emitted == c.refusedChunk)
            return false;
        chunks.push_back(length);
        got.insert(got.end(), bytes, bytes + length);
        return true;
    };
    const auto wait = [&](microseconds wireTime) {
        waits.push_back(wireTime);
        return static_cast<int>(waits.size()) == c.cutInWait;
    };

    EXPECT_EQ(MIDI::SysexPacer(256, 3125).Send(message, emit, wait), c.whole);
    EXPECT_EQ(chunks, c.chunks);
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(ending, c.endedWithF7);
    std::size_t sent = 0;
    for (const std::size_t length : c.chunks)
        sent += length;
    Bytes expected(message.begin(), message.begin() + static_cast<long>(sent));
    if (c.endedWithF7)
        expected.push_back(0xF7);
    EXPECT_EQ(got, expected);
}

// 256 bytes take 81.92 ms on the wire.
constexpr microseconds kChunkTime{81920};

INSTANTIATE_TEST_SUITE_P(
    Cuts, SysexPacing,
    testing::Values(PacerCase{"not cut", 0, 0, true, {256, 256, 88}, false, {kChunkTime, kChunkTime}},
                    PacerCase{"cut after the first chunk", 1, 0, false, {256}, true, {kChunkTime}},
                    PacerCase{"cut after the second chunk", 2, 0, false, {256, 256}, true, {kChunkTime, kChunkTime}},
                    PacerCase{"the first chunk cannot go", 0, 1, false, {}, false, {}},
                    PacerCase{"the last chunk cannot go", 0, 3, false, {256, 256}, true, {kChunkTime, kChunkTime}}));

TEST(SysexPacer, AMessageOfOneChunkGoesWithoutAWait)
{
    const Bytes message = SysExBytes::Message(100);
    Bytes got;
    int waits = 0;
    EXPECT_TRUE(MIDI::SysexPacer(256, 3125).Send(
        message,
        [&got](const std::uint8_t* bytes, std::size_t length, bool) {
            got.insert(got.end(), bytes, bytes + length);
            return true;
        },
        [&waits](microseconds) {
            ++waits;
            return true;
        }));
    EXPECT_EQ(got, message);
    EXPECT_EQ(waits, 0);
}
} // namespace
