#include "Common/app/TerminationSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace
{
// The main thread stuck for longer than any time limit here: no event loop
// runs, so the signal's own handler is never called.
void StayStuck()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class TerminationSignalsTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TerminationSignalsTest, AProgramStuckAfterTheSignalEndsWhenTheTimeLimitIsUp)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        EXPECT_EXIT(
            {
                CTerminationSignals signals;
                signals.Install([](int) {}, "Stuck Editor", 1);
                std::raise(signal);
                StayStuck();
                std::exit(0);
            },
            testing::ExitedWithCode(1), "Stuck Editor: not ended within 1 s of the signal; ending now.")
            << "signal " << signal;
    }
}

TEST_F(TerminationSignalsTest, TheTimeLimitRunsOnlyAfterASignal)
{
    EXPECT_EXIT(
        {
            CTerminationSignals signals;
            signals.Install([](int) {}, "Editor", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            signals.Uninstall();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
}
