#include "Common/transfer/SendPause.h"

#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <wx/app.h>
#include <wx/utils.h>

namespace
{
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// An output whose device takes each message only when the test says so.
class SendPauseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MIDIManager::ResetForTesting();
        m_device = m_midi->AddDevice("Tessel");
        MIDI::SetService(m_midi);
        ASSERT_TRUE(MIDIManager::Initialise(false));
        ASSERT_TRUE(MIDIManager::SelectOutput(1));
        m_midi->SetCompletion(m_device, MIDI::VirtualService::Completion::Manual);
    }

    void TearDown() override
    {
        MIDIManager::ResetForTesting();
        MIDI::SetService(nullptr);
    }

    // One message handed over and written by the manager's tick.
    void HandOver()
    {
        ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(4112), &m_listener));
        MIDIManager::Tick();
        ASSERT_TRUE(MIDIManager::IsOutputSending());
    }

    // The main loop, as the running program has it, until check holds.
    static bool RunLoopUntil(const std::function<bool()>& check, std::chrono::milliseconds limit = 5s)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (!check() && Clock::now() < end)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return check();
    }

    struct Listener : IProgressListener
    {
        void OnUpdate() override {}
        void OnIdle() override {}
        void OnSuccess() override {}
        void OnFailure() override {}
    } m_listener;

    CTestHost m_host;
    std::shared_ptr<MIDI::VirtualService> m_midi = std::make_shared<MIDI::VirtualService>();
    MIDI::VirtualService::DeviceId m_device{};
};

TEST_F(SendPauseTest, CountsFromTheMomentTheDeviceHasTheMessageAndKeepsTheLoopRunning)
{
    HandOver();
    CSendPause pause;
    std::optional<Clock::time_point> nextAt;
    pause.Wait(100, [&] { nextAt = Clock::now(); });
    EXPECT_TRUE(pause.IsWaiting());

    // Events are handled while the message goes out.
    bool handled = false;
    wxTheApp->CallAfter([&] { handled = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return handled; }));
    EXPECT_FALSE(nextAt);

    std::this_thread::sleep_for(150ms);
    EXPECT_FALSE(nextAt);
    const Clock::time_point deviceHasIt = Clock::now();
    m_midi->CompletePending(m_device);
    ASSERT_TRUE(RunLoopUntil([&] { return nextAt.has_value(); }));
    EXPECT_GE(*nextAt - deviceHasIt, 100ms);
    EXPECT_FALSE(pause.IsWaiting());
}

TEST_F(SendPauseTest, WithNothingInFlightIsThePauseAlone)
{
    CSendPause pause;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> nextAt;
    pause.Wait(50, [&] { nextAt = Clock::now(); });
    EXPECT_FALSE(nextAt);
    ASSERT_TRUE(RunLoopUntil([&] { return nextAt.has_value(); }));
    EXPECT_GE(*nextAt - start, 50ms);
}

TEST_F(SendPauseTest, ACancelledPauseNeverGoesOn)
{
    HandOver();
    CSendPause pause;
    bool went = false;
    pause.Wait(10, [&] { went = true; });
    pause.Cancel();
    m_midi->CompletePending(m_device);
    EXPECT_FALSE(RunLoopUntil([&] { return went; }, 200ms));
    EXPECT_FALSE(pause.IsWaiting());
}

TEST_F(SendPauseTest, AMessageThatNeverCompletesStillEndsThePause)
{
    HandOver();
    CSendPause pause;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> nextAt;
    pause.Wait(10, [&] { nextAt = Clock::now(); });
    ASSERT_TRUE(RunLoopUntil([&] { return nextAt.has_value(); }));
    EXPECT_GE(*nextAt - start, CSendPause::kSendTimeout);
    m_midi->CompletePending(m_device);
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
