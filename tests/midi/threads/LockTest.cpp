#include "midi/ICriticalSection.h"
#include "midi/IMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(LocalMutex, LockOnAHeldMutexGivesUpAfterItsTimeOut)
{
    const std::unique_ptr<IMutex> mutex(CreateLocalMutex());
    ASSERT_TRUE(mutex->Lock(20));
    const auto start = Clock::now();
    EXPECT_FALSE(mutex->Lock(20));
    EXPECT_GE(Clock::now() - start, 20ms);
}

TEST(LocalMutex, AnotherThreadMayReleaseIt)
{
    const std::unique_ptr<IMutex> mutex(CreateLocalMutex());
    ASSERT_TRUE(mutex->Lock(1000));
    std::thread releaser([&mutex] { mutex->Unlock(); });
    EXPECT_TRUE(mutex->Lock(5000));
    releaser.join();
}

TEST(LocalMutex, LockWithZeroWaitsUntilReleased)
{
    const std::unique_ptr<IMutex> mutex(CreateLocalMutex());
    ASSERT_TRUE(mutex->Lock(0));
    std::atomic<bool> acquired = false;
    std::latch locking(1);
    std::thread waiter([&] {
        locking.count_down();
        acquired = mutex->Lock(0);
    });
    locking.wait();
    // However long the waiter has been at it, the mutex is still held.
    EXPECT_FALSE(acquired);
    mutex->Unlock();
    waiter.join();
    EXPECT_TRUE(acquired);
}

TEST(LocalMutex, ReleasingTwiceGivesOneToken)
{
    const std::unique_ptr<IMutex> mutex(CreateLocalMutex());
    mutex->Unlock();
    mutex->Unlock();
    EXPECT_TRUE(mutex->Lock(10));
    EXPECT_FALSE(mutex->Lock(10));
}

TEST(CriticalSection, TryEnterNeverWaits)
{
    const std::unique_ptr<ICriticalSection> section(CreateCriticalSection());
    ASSERT_TRUE(section->TryEnter());
    std::thread other([&section] { EXPECT_FALSE(section->TryEnter()); });
    other.join();
    section->Exit();
    EXPECT_TRUE(section->TryEnter());
    section->Exit();
}

TEST(CriticalSection, EnterWaitsForTheHolderOrTimesOut)
{
    const std::unique_ptr<ICriticalSection> section(CreateCriticalSection());
    ASSERT_TRUE(section->Enter(2000));
    std::latch gaveUp(1);
    std::thread other([&] {
        EXPECT_FALSE(section->Enter(20));
        gaveUp.count_down();
        EXPECT_TRUE(section->Enter(5000)); // after the main thread leaves
        section->Exit();
    });
    // The section is held until the other thread's short wait has ended.
    gaveUp.wait();
    section->Exit();
    other.join();
}

TEST(CriticalSection, GuardsDataBetweenThreads)
{
    const std::unique_ptr<ICriticalSection> section(CreateCriticalSection());
    int counter = 0; // deliberately not atomic: the section guards it
    auto work = [&] {
        for (int i = 0; i < 10000; ++i)
        {
            ASSERT_TRUE(section->Enter(2000));
            ++counter;
            section->Exit();
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}
} // namespace
