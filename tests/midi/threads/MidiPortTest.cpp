#include "midi/Clock.h"
#include "midi/Input.h"
#include "midi/OstrelError.h"
#include "midi/Output.h"
#include "tests/midi/threads/MidiTestSupport.h"
#include "tests/support/SysExBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using Completion = MIDI::VirtualService::Completion;
using Clock = std::chrono::steady_clock;

class MidiPortTest : public VirtualMidiTest
{
protected:
    void SetUp() override
    {
        VirtualMidiTest::SetUp();
        device = midi->AddDevice("Tessel");
        ASSERT_TRUE(MIDI::CreateClient("Test"));
    }

    MIDI::Reference<MIDI::Input> OpenInput()
    {
        return MIDI::Reference<MIDI::Input>::Adopt(MIDI::CreateInput(0));
    }
    MIDI::Reference<MIDI::Output> OpenOutput()
    {
        return MIDI::Reference<MIDI::Output>::Adopt(MIDI::CreateOutput(0));
    }
    static MIDI::Sysex Message(std::size_t length)
    {
        const Bytes bytes = SysExBytes::Message(length);
        return MIDI::Sysex(bytes.data(), bytes.size());
    }

    MIDI::VirtualService::DeviceId device = 0;
};

TEST_F(MidiPortTest, PacketsWithoutATimeStampGetTheCurrentTime)
{
    auto input = OpenInput();
    const std::uint64_t before = NowNanoseconds();
    midi->Inject(device, {0x90, 1, 2});
    midi->Inject(device, {0x80, 1, 0}, 1234);
    ASSERT_TRUE(midi->WaitIdle());
    const std::uint64_t after = NowNanoseconds();

    ASSERT_TRUE(input->Poll());
    const MIDI::Event stamped = input->Pop();
    EXPECT_GE(stamped.time, before);
    EXPECT_LE(stamped.time, after);
    ASSERT_TRUE(input->Poll());
    EXPECT_EQ(input->Pop().time, 1234u);
}

TEST_F(MidiPortTest, PortsThatCannotBeMadeThrow)
{
    midi->SetInputFails(device, true);
    midi->SetOutputFails(device, true);
    try
    {
        MIDI::CreateInput(0);
        FAIL() << "no exception";
    }
    catch (const OstrelError& error)
    {
        EXPECT_STREQ(error.what(), "Bad MIDI input device");
    }
    try
    {
        MIDI::CreateOutput(0);
        FAIL() << "no exception";
    }
    catch (const OstrelError& error)
    {
        EXPECT_STREQ(error.what(), "Bad MIDI Output device");
    }
    EXPECT_EQ(MIDI::CreateInput(1), nullptr); // beyond every device
}

struct WriteCase
{
    std::uint8_t status;
    Bytes sent;
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << std::hex << static_cast<int>(c.status);
}

class ShortWrites : public MidiPortTest, public testing::WithParamInterface<WriteCase>
{
};

TEST_P(ShortWrites, SendTheMessageLengthOfTheStatusByte)
{
    auto output = OpenOutput();
    MIDI::Event event;
    event.status = GetParam().status;
    event.data1 = 0x11;
    event.data2 = 0x22;
    EXPECT_EQ(output->Write(event), !GetParam().sent.empty());
    EXPECT_EQ(midi->Sent(device), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortWrites,
                         testing::Values(WriteCase{0x93, {0x93, 0x11, 0x22}}, WriteCase{0xC0, {0xC0, 0x11}},
                                         WriteCase{0xD1, {0xD1, 0x11}}, WriteCase{0xF8, {0xF8}},
                                         WriteCase{0xF4, {}}, WriteCase{0xF7, {}}));

TEST_F(MidiPortTest, SysexUpTo4352BytesIsSent)
{
    auto output = OpenOutput();
    EXPECT_FALSE(output->Write(Message(4353)));
    EXPECT_TRUE(midi->Sent(device).empty());
    EXPECT_TRUE(output->Write(Message(4352)));
    EXPECT_EQ(midi->Sent(device), SysExBytes::Message(4352));
}

TEST_F(MidiPortTest, ASecondSysexWaitsForTheFirstToComplete)
{
    midi->SetCompletion(device, Completion::Manual);
    auto output = OpenOutput();
    ASSERT_TRUE(output->Write(Message(10)));

    const auto start = Clock::now();
    EXPECT_FALSE(output->Write(Message(11)));
    EXPECT_GE(Clock::now() - start, 1000ms);
    EXPECT_EQ(midi->Sent(device).size(), 10u);

    midi->CompletePending(device);
    EXPECT_TRUE(output->Write(Message(12)));
    EXPECT_EQ(midi->Sent(device).size(), 22u);
    midi->CompletePending(device);
}

TEST_F(MidiPortTest, ASecondSysexGoesOnceTheFirstCompletesLate)
{
    midi->SetCompletion(device, Completion::Delayed, 100ms);
    auto output = OpenOutput();
    ASSERT_TRUE(output->Write(Message(10)));
    EXPECT_TRUE(output->Write(Message(11)));
    EXPECT_EQ(midi->Sent(device).size(), 21u);
}

// The last System Exclusive message is sending until the device has it
// whole, and then says whether it got all of it.
TEST_F(MidiPortTest, TheLastSysexIsSendingUntilItsEndAndThenSaysHowItWent)
{
    using MIDI::SysexProgress;
    midi->SetCompletion(device, Completion::Manual);
    auto output = OpenOutput();
    EXPECT_EQ(output->GetSysexProgress(), SysexProgress::Delivered); // none yet
    ASSERT_TRUE(output->Write(Message(10)));
    EXPECT_EQ(output->GetSysexProgress(), SysexProgress::Sending);
    EXPECT_TRUE(output->IsSending());

    midi->CompletePending(device);
    ASSERT_TRUE(midi->WaitIdle());
    EXPECT_EQ(output->GetSysexProgress(), SysexProgress::Delivered);
    EXPECT_FALSE(output->IsSending());

    // Unplugged before the device has all of it.
    ASSERT_TRUE(output->Write(Message(11)));
    midi->RemoveDevice(device);
    midi->CompletePending(device);
    ASSERT_TRUE(midi->WaitIdle());
    EXPECT_EQ(output->GetSysexProgress(), SysexProgress::Failed);

    EXPECT_FALSE(output->Write(Message(12))); // refused
    EXPECT_EQ(output->GetSysexProgress(), SysexProgress::Failed);
    EXPECT_FALSE(output->IsSending());
}

TEST_F(MidiPortTest, ARefusedSysexDoesNotHoldTheSendLock)
{
    midi->SetCompletion(device, Completion::Refuse);
    auto output = OpenOutput();
    EXPECT_FALSE(output->Write(Message(10)));

    midi->SetCompletion(device, Completion::Manual);
    EXPECT_TRUE(output->Write(Message(10)));
    midi->CompletePending(device);
}

TEST_F(MidiPortTest, ClosingAnOutputWaitsForTheSendInFlight)
{
    midi->SetCompletion(device, Completion::Delayed, 200ms);
    auto output = OpenOutput();
    ASSERT_TRUE(output->Write(Message(10)));
    EXPECT_EQ(midi->SendsInFlight(device), 1);

    output.Reset();
    EXPECT_EQ(midi->SendsInFlight(device), 0);
    EXPECT_EQ(midi->ConnectedOutputs(device), 0);
}

TEST_F(MidiPortTest, ClosingAnOutputCancelsASendThatNeverCompletes)
{
    midi->SetCompletion(device, Completion::Never);
    auto output = OpenOutput();
    ASSERT_TRUE(output->Write(Message(10)));

    output.Reset(); // gives up waiting after its time-out
    EXPECT_EQ(midi->SendsInFlight(device), 0);
    EXPECT_EQ(midi->ConnectedOutputs(device), 0);
}

// A message given up on is cut at once, so that closing the output has
// nothing to wait for; the next one written is given its time again.
TEST_F(MidiPortTest, ClosingWaitsForAMessageUnlessItWasGivenUpOn)
{
    // Long enough for the device to take no byte of a short message before
    // it is given up on, short enough for the close to wait for it.
    midi->SetCompletion(device, Completion::Delayed, 1500ms);
    const Bytes message = SysExBytes::Message(10);
    {
        auto output = OpenOutput();
        ASSERT_TRUE(output->Write(Message(10)));
        output.Reset();
        EXPECT_EQ(midi->Received(device), message); // waited for
    }
    {
        auto output = OpenOutput();
        ASSERT_TRUE(output->Write(Message(10)));
        EXPECT_TRUE(output->Abandon());
        EXPECT_EQ(midi->SendsInFlight(device), 0); // cut at once
        output.Reset();
        EXPECT_EQ(midi->Received(device), message); // none of it taken
    }
    {
        auto output = OpenOutput();
        ASSERT_TRUE(output->Write(Message(10)));
        output->Abandon();
        ASSERT_TRUE(output->Write(Message(10))); // at once: the first is over
        output.Reset();
        EXPECT_EQ(midi->Received(device), SysExBytes::Concat({message, message}));
    }
}

// Abandon cuts the message going out at once and says whether the device
// is without the whole of it; what the device had taken stays, ended by F7,
// and nothing more of the message reaches it afterwards.
TEST_F(MidiPortTest, AbandonCutsTheMessageGoingOutAndSaysWhetherItArrivedWhole)
{
    using MIDI::SysexProgress;
    struct Case
    {
        const char* what;
        Completion mode;
        std::chrono::milliseconds delay;
        std::function<void(MIDI::VirtualService& midi, MIDI::VirtualService::DeviceId device)> meanwhile;
        bool cut;
        enum { Whole, Part, Nothing } received;
    };
    const std::vector<Case> cases = {
        {"taken whole and told", Completion::Immediate, 0ms,
         [](auto& m, auto) { ASSERT_TRUE(m.WaitIdle()); }, false, Case::Whole},
        {"taken whole as the cut comes", Completion::Manual, 0ms, [](auto& m, auto d) { m.CompletePending(d); },
         false, Case::Whole},
        {"part way through a slow device", Completion::Delayed, 10s,
         [](auto&, auto) { std::this_thread::sleep_for(300ms); }, true, Case::Part},
        {"at the start of a slow device", Completion::Delayed, 60s, [](auto&, auto) {}, true, Case::Nothing},
        {"held by the device", Completion::Manual, 0ms, [](auto&, auto) {}, true, Case::Nothing},
        {"at a device that takes nothing", Completion::Never, 0ms, [](auto&, auto) {}, true, Case::Nothing},
        {"failed before: unplugged",
         Completion::Manual, 0ms,
         [](auto& m, auto d) {
             m.RemoveDevice(d);
             m.CompletePending(d);
             ASSERT_TRUE(m.WaitIdle());
         },
         true, Case::Nothing},
    };
    const Bytes message = SysExBytes::Message(4112, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        midi = std::make_shared<MIDI::VirtualService>();
        MIDI::SetService(midi);
        device = midi->AddDevice("Tessel");
        ASSERT_TRUE(MIDI::CreateClient("Test"));
        midi->SetCompletion(device, c.mode, c.delay);
        auto output = OpenOutput();
        ASSERT_TRUE(output->Write(MIDI::Sysex(message.data(), message.size())));
        c.meanwhile(*midi, device);

        EXPECT_EQ(output->Abandon(), c.cut);
        EXPECT_EQ(midi->SendsInFlight(device), 0);
        EXPECT_EQ(output->GetSysexProgress(), c.cut ? SysexProgress::Failed : SysexProgress::Delivered);
        const Bytes received = midi->Received(device);
        switch (c.received)
        {
        case Case::Whole:
            EXPECT_EQ(received, message);
            break;
        case Case::Nothing:
            EXPECT_TRUE(received.empty()) << received.size() << " bytes";
            break;
        case Case::Part:
            ASSERT_GE(received.size(), 2u);
            EXPECT_LT(received.size(), message.size());
            EXPECT_EQ(received.back(), 0xF7);
            EXPECT_TRUE(std::equal(received.begin(), received.end() - 1, message.begin()));
            break;
        }
        // Nothing more of it, ever: no completion is left to come.
        midi->CompletePending(device);
        ASSERT_TRUE(midi->WaitIdle(1s));
        EXPECT_EQ(midi->Received(device), received);
        output.Reset();
        EXPECT_EQ(midi->Received(device), received);
        MIDI::DisposeClient();
    }
}

TEST_F(MidiPortTest, PortsOfAnUnpluggedDeviceAreOffline)
{
    auto input = OpenInput();
    auto output = OpenOutput();
    EXPECT_TRUE(input->IsOpen());
    EXPECT_TRUE(output->IsOpen());
    EXPECT_EQ(input->GetPortHandle(), device);
    EXPECT_EQ(input->GetDeviceHandle(), 0); // a port without a device

    midi->RemoveDevice(device);
    EXPECT_FALSE(input->IsOpen());
    EXPECT_FALSE(output->IsOpen());
    MIDI::Event clock;
    clock.status = 0xF8;
    EXPECT_FALSE(output->Write(clock));
    EXPECT_FALSE(output->Write(Message(10)));
}

TEST_F(MidiPortTest, AnInputMayCloseWhilePacketsArrive)
{
    for (int round = 0; round < 20; ++round)
    {
        auto input = OpenInput();
        for (int i = 0; i < 50; ++i)
            midi->Inject(device, {0x90, static_cast<std::uint8_t>(i), 1});
        input.Reset();
    }
    EXPECT_TRUE(midi->WaitIdle());
    EXPECT_EQ(midi->ConnectedInputs(device), 0);
}

class VirtualServiceTest : public VirtualMidiTest
{
protected:
    void SetUp() override
    {
        VirtualMidiTest::SetUp();
        device = midi->AddDevice("Tessel");
        client = midi->CreateClient("Test");
        port = client->ConnectOutput("Out", client->Destinations().at(0));
    }

    // Sends one message; counts and checks its completions.
    bool Send()
    {
        return port->SendSysex(SysExBytes::Message(8), [this](bool delivered) {
            EXPECT_NE(std::this_thread::get_id(), testThread);
            ++completions;
            lastDelivered = delivered;
        });
    }

    MIDI::VirtualService::DeviceId device = 0;
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<int> completions = 0;
    std::atomic<bool> lastDelivered = false;
    // Declared last: closed first, while the counters above still exist.
    std::shared_ptr<MIDI::Client> client;
    std::unique_ptr<MIDI::OutputPort> port;
};

TEST_F(VirtualServiceTest, CompletesOnceFromItsOwnThread)
{
    ASSERT_TRUE(Send());
    ASSERT_TRUE(midi->WaitIdle());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(lastDelivered);
    port.reset();
    EXPECT_EQ(completions, 1);
}

TEST_F(VirtualServiceTest, ManualCompletionWaitsForTheTest)
{
    midi->SetCompletion(device, Completion::Manual);
    ASSERT_TRUE(Send());
    ASSERT_TRUE(midi->WaitIdle());
    EXPECT_EQ(completions, 0);
    midi->CompletePending(device);
    ASSERT_TRUE(midi->WaitIdle());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(lastDelivered);
}

TEST_F(VirtualServiceTest, ClosingCancelsSendsStillInFlight)
{
    for (const Completion mode : {Completion::Never, Completion::Delayed})
    {
        midi->SetCompletion(device, mode, 60s);
        port = client->ConnectOutput("Out", client->Destinations().at(0));
        completions = 0;
        ASSERT_TRUE(Send());
        port.reset();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(lastDelivered);
    }
}

// Closing the port cuts a send short as CutSysex does: the device keeps
// what it had taken, ended by F7, and the send fails.
TEST_F(VirtualServiceTest, ClosingLeavesTheDeviceWhatItHadTakenEndedByF7)
{
    midi->SetCompletion(device, Completion::Delayed, 10s);
    const Bytes message = SysExBytes::Message(4112, 7);
    ASSERT_TRUE(port->SendSysex(message, [this](bool delivered) {
        ++completions;
        lastDelivered = delivered;
    }));
    std::this_thread::sleep_for(300ms);
    port.reset();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(lastDelivered);
    const Bytes received = midi->Received(device);
    ASSERT_GE(received.size(), 2u);
    EXPECT_LT(received.size(), message.size());
    EXPECT_EQ(received.back(), 0xF7);
    EXPECT_TRUE(std::equal(received.begin(), received.end() - 1, message.begin()));
    EXPECT_EQ(midi->Sent(device), message); // all of it was accepted
}

TEST_F(VirtualServiceTest, ARefusedSendNeverCompletes)
{
    midi->SetCompletion(device, Completion::Refuse);
    EXPECT_FALSE(Send());
    port.reset();
    EXPECT_EQ(completions, 0);
}

TEST_F(VirtualServiceTest, ListsDevicesWithTheirNames)
{
    MIDI::VirtualService::DeviceSetup setup;
    setup.portName = "Port 2";
    setup.deviceName = "Tessel";
    setup.model = "TS-1";
    setup.destination = false;
    midi->AddDevice(setup);

    const auto sources = client->Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].name, "Tessel");
    EXPECT_EQ(sources[0].deviceName, std::nullopt);
    EXPECT_EQ(sources[1].name, "Port 2");
    EXPECT_EQ(sources[1].deviceName, "Tessel");
    EXPECT_EQ(sources[1].model, "TS-1");
    EXPECT_EQ(client->Destinations().size(), 1u);
}
} // namespace
