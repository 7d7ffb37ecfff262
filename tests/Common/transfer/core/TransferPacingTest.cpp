#include "Common/transfer/TransferPacing.h"

#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
struct PauseCase
{
    bool TemplateBank;
    int Model;
    int Expected;
};

class BulkSendPauses : public testing::TestWithParam<PauseCase>
{
};

TEST_P(BulkSendPauses, FollowTheModelAndTheBanksKind)
{
    EXPECT_EQ(GetBulkSendPause(GetParam().TemplateBank, GetParam().Model), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Models, BulkSendPauses,
                         testing::Values(PauseCase{true, 2, 500}, PauseCase{false, 2, 500}, PauseCase{true, 1, 6000},
                                         PauseCase{true, 0, 6000}, PauseCase{false, 1, 300},
                                         PauseCase{false, 4, 300}));

TEST(PacedSendFloor, IsThePausesAndTheBytesAtTheDevicesRate)
{
    // A Tessel bank: 33 entries of 4112 bytes at 31250 baud.
    EXPECT_DOUBLE_EQ(PacedSendFloorSeconds(33, 135696, 500, 3125.0), 16.5 + 43.42272);
    EXPECT_DOUBLE_EQ(PacedSendFloorSeconds(3, 0, 500, 3125.0), 1.5);
}

TEST(PauseAfterSend, WaitsUntilTheDeviceHasTheWholeMessage)
{
    CTestHost host;
    MIDIManager::ResetForTesting();
    auto midi = std::make_shared<MIDI::VirtualService>();
    const auto device = midi->AddDevice("Tessel");
    MIDI::SetService(midi);
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectOutput(1));
    midi->SetCompletion(device, MIDI::VirtualService::Completion::Manual);

    struct Listener : IProgressListener
    {
        void OnUpdate() override {}
        void OnIdle() override {}
        void OnSuccess() override { ++Successes; }
        void OnFailure() override {}
        int Successes = 0;
    } listener;
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(4112), &listener));
    MIDIManager::Tick();
    ASSERT_EQ(listener.Successes, 1);

    std::atomic<bool> completed = false;
    std::thread device_side([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        completed = true;
        midi->CompletePending(device);
    });
    PauseAfterSend(10);
    EXPECT_TRUE(completed);
    device_side.join();

    MIDIManager::ResetForTesting();
    MIDI::SetService(nullptr);
}

TEST(PauseAfterSend, CanBeReplaced)
{
    std::vector<int> pauses;
    SetSendPauseHandler([&](int ms) { pauses.push_back(ms); });
    PauseAfterSend(500);
    PauseAfterSend(300);
    SetSendPauseHandler(nullptr);
    EXPECT_EQ(pauses, (std::vector<int>{500, 300}));
}
} // namespace
