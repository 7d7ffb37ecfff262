#include "midi/Event.h"
#include "midi/LocalQueue.h"
#include "midi/Sysex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
MIDI::Event Note(int number)
{
    MIDI::Event event;
    event.status = 0x90;
    event.data1 = number;
    event.data2 = 100;
    event.time = static_cast<std::uint64_t>(number);
    return event;
}

TEST(LocalQueue, KeepsOrderAndReportsEmpty)
{
    MIDI::LocalQueue<MIDI::Event> queue;
    EXPECT_FALSE(queue.Poll());
    ASSERT_TRUE(queue.Push(Note(1)));
    ASSERT_TRUE(queue.Push(Note(2)));
    ASSERT_TRUE(queue.Poll());
    EXPECT_EQ(queue.Pop().data1, 1);
    EXPECT_EQ(queue.Pop().data1, 2);
    EXPECT_FALSE(queue.Poll());
}

TEST(LocalQueue, PopOnEmptyGivesTheEmptyItem)
{
    MIDI::LocalQueue<MIDI::Event> queue;
    const MIDI::Event event = queue.Pop();
    EXPECT_EQ(event.status, 0);
    EXPECT_EQ(event.data1, 0);
    EXPECT_EQ(event.time, 0u);
}

TEST(LocalQueue, FlushDropsEverySysex)
{
    MIDI::LocalQueue<MIDI::Sysex> queue;
    const std::uint8_t bytes[] = {0xF0, 0x01, 0xF7};
    queue.Push(MIDI::Sysex(bytes, 3));
    queue.Push(MIDI::Sysex(bytes, 3));
    queue.Flush();
    EXPECT_FALSE(queue.Poll());
}

// What Push says about each of four items pushed into a queue of two, and
// what the queue then holds.
struct BoundCase
{
    MIDI::LocalQueue<MIDI::Event>::WhenFull whenFull;
    std::vector<bool> queued;
    std::vector<bool> wasEmpty;
    std::vector<int> kept;
};

class LocalQueueBound : public testing::TestWithParam<BoundCase>
{
};

TEST_P(LocalQueueBound, AFullQueueDropsAsToldAndSaysWhenItWasEmpty)
{
    const BoundCase& c = GetParam();
    MIDI::LocalQueue<MIDI::Event> queue(2, c.whenFull);
    std::vector<bool> queued;
    std::vector<bool> wasEmpty;
    for (int i = 1; i <= 4; ++i)
    {
        bool empty = false;
        queued.push_back(queue.Push(Note(i), &empty));
        wasEmpty.push_back(empty);
    }
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(wasEmpty, c.wasEmpty);
    EXPECT_EQ(queue.Count(), 2u);
    std::vector<int> kept;
    while (queue.Poll())
        kept.push_back(queue.Pop().data1);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(queue.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    WhenFull, LocalQueueBound,
    testing::Values(BoundCase{MIDI::LocalQueue<MIDI::Event>::WhenFull::DropOldest,
                              {true, true, true, true},
                              {true, false, false, false},
                              {3, 4}},
                    BoundCase{MIDI::LocalQueue<MIDI::Event>::WhenFull::Refuse,
                              {true, true, false, false},
                              {true, false, false, false},
                              {1, 2}}));

TEST(LocalQueue, CarriesEveryItemFromTheProducerThreadInOrder)
{
    constexpr int kCount = 20000;
    MIDI::LocalQueue<MIDI::Event> queue;
    std::thread producer([&queue] {
        for (int i = 1; i <= kCount; ++i)
            ASSERT_TRUE(queue.Push(Note(i)));
    });
    std::vector<int> received;
    while (static_cast<int>(received.size()) < kCount)
    {
        if (queue.Poll())
            received.push_back(queue.Pop().data1);
        else
            std::this_thread::yield();
    }
    producer.join();
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i + 1);
    EXPECT_FALSE(queue.Poll());
}
} // namespace
