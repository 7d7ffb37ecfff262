#include "Common/transfer/SendPause.h"

#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <optional>

#include <wx/app.h>
#include <wx/utils.h>

namespace
{
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The main loop, as the running program has it, until check holds.
bool RunLoopUntil(const std::function<bool()>& check, std::chrono::milliseconds limit = 5s)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!check() && Clock::now() < end)
    {
        wxYield();
        wxMilliSleep(1);
    }
    return check();
}

class SendPauseTest : public testing::Test
{
protected:
    CTestHost m_host;
};

TEST_F(SendPauseTest, GoesOnAfterThePauseAndKeepsTheLoopRunning)
{
    CSendPause pause;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> nextAt;
    pause.Wait(100, [&] { nextAt = Clock::now(); });
    EXPECT_TRUE(pause.IsWaiting());

    // Events are handled while the pause runs.
    bool handled = false;
    wxTheApp->CallAfter([&] { handled = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return handled; }));
    ASSERT_TRUE(RunLoopUntil([&] { return nextAt.has_value(); }));
    EXPECT_GE(*nextAt - start, 100ms);
    EXPECT_FALSE(pause.IsWaiting());
}

TEST_F(SendPauseTest, ACancelledPauseNeverGoesOn)
{
    CSendPause pause;
    bool went = false;
    pause.Wait(10, [&] { went = true; });
    pause.Cancel();
    EXPECT_FALSE(RunLoopUntil([&] { return went; }, 200ms));
    EXPECT_FALSE(pause.IsWaiting());
}

TEST_F(SendPauseTest, AnotherWaitReplacesThePauseRunning)
{
    CSendPause pause;
    std::vector<int> went;
    pause.Wait(10, [&] { went.push_back(1); });
    pause.Wait(20, [&] { went.push_back(2); });
    ASSERT_TRUE(RunLoopUntil([&] { return !pause.IsWaiting(); }));
    EXPECT_FALSE(RunLoopUntil([&] { return went.size() > 1; }, 100ms));
    EXPECT_EQ(went, std::vector<int>{2});
}

TEST(SendPauseHandler, TakesThePlaceOfThePauseAndGoesOnAtOnce)
{
    std::vector<int> pauses;
    SetSendPauseHandler([&](int ms) { pauses.push_back(ms); });
    CSendPause pause;
    int went = 0;
    pause.Wait(500, [&] { ++went; });
    pause.Wait(300, [&] { ++went; });
    SetSendPauseHandler(nullptr);
    EXPECT_EQ(pauses, (std::vector<int>{500, 300}));
    EXPECT_EQ(went, 2);
    EXPECT_FALSE(pause.IsWaiting());
}
} // namespace
