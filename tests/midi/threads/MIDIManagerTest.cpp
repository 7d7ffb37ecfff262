#include "tests/midi/threads/MidiTestSupport.h"
#include "tests/support/SysExBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
using Bytes = std::vector<unsigned char>;
using MIDI::VirtualService;

class MIDIManagerTest : public VirtualMidiTest
{
protected:
    // Two sources and three destinations: inputs 0-1, outputs 2-4.
    void AddTwoSourcesThreeDestinations()
    {
        VirtualService::DeviceSetup setup;
        setup.deviceName = "Tessel";
        setup.portName = "Port 1";
        both = midi->AddDevice(setup);
        setup.deviceName = "Synth";
        setup.portName = "In";
        setup.source = false;
        midi->AddDevice(setup);
        setup.deviceName = "Keys";
        setup.portName = "Out";
        setup.source = true;
        setup.destination = false;
        keys = midi->AddDevice(setup);
        setup.deviceName = "Drums";
        setup.portName = "Pads";
        setup.source = false;
        setup.destination = true;
        midi->AddDevice(setup);
    }

    // One device as input 0 and output 1, both open.
    VirtualService::DeviceId OpenTessel()
    {
        const auto tessel = midi->AddDevice("Tessel");
        EXPECT_TRUE(MIDIManager::Initialise(false));
        EXPECT_TRUE(MIDIManager::SelectInput(0));
        EXPECT_TRUE(MIDIManager::SelectOutput(1));
        return tessel;
    }

    void Inject(VirtualService::DeviceId device, Bytes packet)
    {
        midi->Inject(device, std::move(packet));
        ASSERT_TRUE(midi->WaitIdle());
    }

    // A fresh manager and service, and one device (input 0, output 1) that
    // takes each message only when told; a device takes no more than
    // limit over one.
    VirtualService::DeviceId RestartWithSlowTessel(std::chrono::milliseconds limit)
    {
        MIDIManager::ResetForTesting();
        midi = std::make_shared<VirtualService>();
        MIDI::SetService(midi);
        log.clear();
        const auto tessel = OpenTessel();
        midi->SetCompletion(tessel, VirtualService::Completion::Manual);
        MIDIManager::SetSendTimeLimitForTesting(limit);
        return tessel;
    }

    // Ticks, the service doing what it was given (deliveries, completions
    // not held back) after each, as between the idle passes of the program.
    void Settle(int ticks = 3)
    {
        for (int i = 0; i < ticks; ++i)
        {
            MIDIManager::Tick();
            ASSERT_TRUE(midi->WaitIdle());
        }
    }

    // Ticks while sends go out (at most ticks of them), the service doing
    // what it was given after each; no tick after the last send is over.
    void TickWhileSending(int ticks = 10)
    {
        for (int i = 0; i < ticks && MIDIManager::GetState() == kMIDIManagerSending; ++i)
        {
            MIDIManager::Tick();
            ASSERT_TRUE(midi->WaitIdle());
        }
    }

    // Ticks until the log holds entries lines, for at most five seconds.
    bool TickUntilLogged(std::size_t entries)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (log.size() < entries && std::chrono::steady_clock::now() < end)
        {
            MIDIManager::Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return log.size() >= entries;
    }

    VirtualService::DeviceId both = 0;
    VirtualService::DeviceId keys = 0;
    std::vector<std::string> log;
    // Two senders, named in the log.
    RecordingListener first{log, "first "};
    RecordingListener second{log, "second "};
};

TEST_F(MIDIManagerTest, BeforeInitialiseTicksDoNothing)
{
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerNotInitialised);
    EXPECT_EQ(MIDIManager::GetDeviceCount(), -1);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(MIDIManager::Tick());
}

TEST_F(MIDIManagerTest, WithoutAClientEveryCallIsSafe)
{
    midi->AddDevice("Tessel");
    midi->SetClientFails(true);
    RecordingListener listener(log);

    EXPECT_FALSE(MIDIManager::Initialise(false));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerNotInitialised);
    EXPECT_EQ(MIDIManager::GetDeviceCount(), -1);
    EXPECT_EQ(MIDIManager::GetDeviceName(0), "");
    EXPECT_FALSE(MIDIManager::AnyDeviceNameContains("Tessel"));
    EXPECT_FALSE(MIDIManager::SelectInput(0));
    EXPECT_FALSE(MIDIManager::SelectOutput(0));
    EXPECT_FALSE(MIDIManager::SelectInputContaining("Tessel"));
    EXPECT_FALSE(MIDIManager::SelectOutputContaining("Tessel"));
    EXPECT_FALSE(MIDIManager::SelectFirstInput());
    EXPECT_FALSE(MIDIManager::SelectFirstOutput());
    EXPECT_FALSE(MIDIManager::StartSending(SysExBytes::Message(20), &listener));
    EXPECT_FALSE(MIDIManager::StartListening(&listener, &listener));
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(MIDIManager::Tick());
    EXPECT_TRUE(log.empty());
    MIDIManager::Shutdown();
}

TEST_F(MIDIManagerTest, NamesTheClientAndItsPorts)
{
    OpenTessel();
    EXPECT_EQ(midi->ClientName(), "BrelmarkEditor");
    EXPECT_EQ(midi->PortNames(), (std::vector<std::string>{"In", "Out"}));
}

TEST_F(MIDIManagerTest, WithNoDevicesCountsNoneAndNamesNothing)
{
    ASSERT_TRUE(MIDIManager::Initialise(false));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_EQ(MIDIManager::GetDeviceCount(), 0);
    EXPECT_EQ(MIDIManager::GetDeviceName(0), "");
    EXPECT_FALSE(MIDIManager::SelectFirstInput());
    EXPECT_FALSE(MIDIManager::SelectFirstOutput());
}

TEST_F(MIDIManagerTest, InputsComeFirstThenOutputs)
{
    AddTwoSourcesThreeDestinations();
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_EQ(MIDIManager::GetDeviceCount(), 5);
    const std::vector<std::string> names = {"Tessel: Port 1", "Keys: Out", "Tessel: Port 1", "Synth: In",
                                            "Drums: Pads"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(MIDIManager::IsInputDevice(i), i < 2) << i;
        EXPECT_EQ(MIDIManager::GetDeviceName(i), names[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(MIDIManager::GetDeviceName(5), "");
}

TEST_F(MIDIManagerTest, SelectionsOnTheWrongSideAreRefusedAndKeepThePrevious)
{
    AddTwoSourcesThreeDestinations();
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectInput(1));
    ASSERT_TRUE(MIDIManager::SelectOutput(3));

    EXPECT_FALSE(MIDIManager::SelectInput(2));
    EXPECT_FALSE(MIDIManager::SelectOutput(1));
    EXPECT_EQ(MIDIManager::GetInputIndex(), 1);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 3);
    EXPECT_EQ(midi->ConnectedInputs(keys), 1);
}

TEST_F(MIDIManagerTest, SelectsByNameInIndexOrder)
{
    AddTwoSourcesThreeDestinations();
    ASSERT_TRUE(MIDIManager::Initialise(false));

    EXPECT_TRUE(MIDIManager::SelectInputContaining("e"));
    EXPECT_EQ(MIDIManager::GetInputIndex(), 0);
    EXPECT_TRUE(MIDIManager::SelectInputContaining("Keys"));
    EXPECT_EQ(MIDIManager::GetInputIndex(), 1);
    EXPECT_TRUE(MIDIManager::SelectOutputContaining("Pads"));
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 4);
    // An output's name does not select an input, nor the other way round.
    EXPECT_FALSE(MIDIManager::SelectInputContaining("Drums"));
    EXPECT_FALSE(MIDIManager::SelectOutputContaining("Keys"));
    // Case-sensitive; an empty text is in no name.
    EXPECT_FALSE(MIDIManager::SelectInputContaining("keys"));
    EXPECT_FALSE(MIDIManager::SelectInputContaining(""));
    EXPECT_EQ(MIDIManager::GetInputIndex(), 1);

    EXPECT_TRUE(MIDIManager::AnyDeviceNameContains("Synth"));
    EXPECT_FALSE(MIDIManager::AnyDeviceNameContains("synth"));
    EXPECT_FALSE(MIDIManager::AnyDeviceNameContains(""));
}

TEST_F(MIDIManagerTest, SelectFirstReportsADeviceEvenWhenItCannotBeOpened)
{
    const auto tessel = midi->AddDevice("Tessel");
    midi->SetInputFails(tessel, true);
    midi->SetOutputFails(tessel, true);
    ASSERT_TRUE(MIDIManager::Initialise(false));

    EXPECT_FALSE(MIDIManager::SelectInput(0));
    EXPECT_TRUE(MIDIManager::SelectFirstInput());
    EXPECT_TRUE(MIDIManager::SelectFirstOutput());
    EXPECT_EQ(MIDIManager::GetInputIndex(), 0);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 1);
    EXPECT_EQ(midi->ConnectedInputs(tessel), 0);
}

TEST_F(MIDIManagerTest, WithoutASelectedInputTicksAreAlwaysTrue)
{
    midi->AddDevice("Tessel");
    ASSERT_TRUE(MIDIManager::Initialise(false));
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(MIDIManager::Tick()) << i;
}

TEST_F(MIDIManagerTest, ALostInputIsReportedEvery201Ticks)
{
    const auto tessel = midi->AddDevice("Tessel");
    midi->SetInputFails(tessel, true);
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_FALSE(MIDIManager::SelectInput(0));

    std::vector<int> lost;
    for (int call = 1; call <= 700; ++call)
    {
        if (!MIDIManager::Tick())
            lost.push_back(call);
    }
    EXPECT_EQ(lost, (std::vector<int>{201, 402, 603}));
}

TEST_F(MIDIManagerTest, ShortMessagesReachEveryListenerInOrder)
{
    const auto tessel = OpenTessel();
    MIDIManager::AddMessageListener(&first);
    MIDIManager::AddMessageListener(&second);

    Inject(tessel, {0x90, 60, 100});
    Inject(tessel, {0xB0, 7, 127});
    ASSERT_TRUE(MIDIManager::Tick());

    EXPECT_EQ(log, (std::vector<std::string>{"first message 144 60 100", "second message 144 60 100",
                                             "first message 176 7 127", "second message 176 7 127"}));
}

TEST_F(MIDIManagerTest, AListenerAddedTwiceHearsTwiceUntilOneIsRemoved)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    MIDIManager::AddMessageListener(&listener);
    MIDIManager::AddMessageListener(&listener);

    Inject(tessel, {0xC0, 5});
    MIDIManager::Tick();
    EXPECT_EQ(log.size(), 2u);

    EXPECT_TRUE(MIDIManager::RemoveMessageListener(&listener));
    Inject(tessel, {0xC0, 6});
    MIDIManager::Tick();
    EXPECT_EQ(log.size(), 3u);

    EXPECT_TRUE(MIDIManager::RemoveMessageListener(&listener));
    EXPECT_FALSE(MIDIManager::RemoveMessageListener(&listener));
}

TEST_F(MIDIManagerTest, SysexWhileNotListeningIsDiscarded)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    Inject(tessel, SysExBytes::Message(30));
    MIDIManager::Tick();

    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));
    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"idle"}));
    EXPECT_TRUE(MIDIManager::IsListening());
}

TEST_F(MIDIManagerTest, SysexWhileListeningIsDeliveredOnceAfterSuccess)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerListening);

    const Bytes dump = SysExBytes::Message(4112, 3);
    midi->InjectSplit(tessel, dump, 256);
    ASSERT_TRUE(midi->WaitIdle());
    MIDIManager::Tick();
    MIDIManager::Tick();

    EXPECT_EQ(log, (std::vector<std::string>{"success", "sysex"}));
    ASSERT_EQ(listener.Received.size(), 1u);
    EXPECT_EQ(listener.Received[0], dump);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

// Listening on from inside the call takes the next message the device
// sent back to back (a listen started afresh there would not: it began
// before that listen).
TEST_F(MIDIManagerTest, AListenerMayListenOnFromInsideTheCall)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    listener.OnSysEx = [&listener] { MIDIManager::ContinueListening(&listener, &listener); };
    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));

    Inject(tessel, SysExBytes::Message(10, 1));
    Inject(tessel, SysExBytes::Message(12, 2));
    MIDIManager::Tick();
    EXPECT_TRUE(MIDIManager::IsListening());
    MIDIManager::Tick();

    ASSERT_EQ(listener.Received.size(), 2u);
    EXPECT_EQ(listener.Received[0], SysExBytes::Message(10, 1));
    EXPECT_EQ(listener.Received[1], SysExBytes::Message(12, 2));
}

TEST_F(MIDIManagerTest, StopListeningReturnsToIdle)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));
    MIDIManager::StopListening();
    EXPECT_FALSE(MIDIManager::IsListening());

    Inject(tessel, SysExBytes::Message(10));
    MIDIManager::Tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(MIDIManagerTest, ADumpIsSentOnTheNextTick)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    const Bytes dump = SysExBytes::Message(4112, 9);

    ASSERT_TRUE(MIDIManager::StartSending(dump, &listener));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    EXPECT_TRUE(midi->Sent(tessel).empty());

    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "success"}));
    EXPECT_EQ(midi->Sent(tessel), dump);
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

TEST_F(MIDIManagerTest, OnlyTheMessageInTheBufferIsSent)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    const Bytes dump = SysExBytes::Message(20);

    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Concat({{0x01, 0x02}, dump, {0x03}}), &listener));
    MIDIManager::Tick();
    EXPECT_EQ(midi->Sent(tessel), dump);
}

TEST_F(MIDIManagerTest, A5000ByteBufferIsRefused)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);

    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(5000), &listener));
    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "failure"}));
    EXPECT_TRUE(midi->Sent(tessel).empty());
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

TEST_F(MIDIManagerTest, TheNextSendMayStartFromInsideSuccess)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    const std::vector<Bytes> bank = {SysExBytes::Message(100, 1), SysExBytes::Message(100, 2),
                                     SysExBytes::Message(100, 3)};
    std::size_t next = 1;
    listener.OnSucceeded = [&] {
        if (next < bank.size())
            MIDIManager::StartSending(bank[next++], &listener);
    };

    ASSERT_TRUE(MIDIManager::StartSending(bank[0], &listener));
    Settle(6);

    EXPECT_EQ(midi->Sent(tessel), SysExBytes::Concat({bank[0], bank[1], bank[2]}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "success"), 3);
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

// A send handed over goes out on the next tick whatever is asked of the
// manager before it; its outcome reaches the one who handed it over, and a
// listen asked for meanwhile starts once it has gone out.
TEST_F(MIDIManagerTest, ASendHandedOverGoesOutWhateverHappensBeforeTheTick)
{
    struct Case
    {
        const char* What;
        std::function<void(RecordingListener& sender, RecordingListener& listener)> Between;
        bool ListeningAfter;
        std::vector<std::string> SenderHears;
    };
    const std::vector<std::string> wrote = {"send update", "send success"};
    const std::vector<Case> cases = {
        {"a listen starts", [](auto&, auto& l) { MIDIManager::StartListening(&l, &l); }, true, wrote},
        {"the sender starts a listen", [](auto& s, auto&) { MIDIManager::StartListening(&s, &s); }, true, wrote},
        {"a listen ends", [](auto&, auto&) { MIDIManager::StopListening(); }, false, wrote},
        {"a listen starts and ends",
         [](auto&, auto& l) {
             MIDIManager::StartListening(&l, &l);
             MIDIManager::StopListening();
         },
         false, wrote},
        {"the sender goes away", [](auto& s, auto&) { MIDIManager::ReleaseListeners(&s, &s); }, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        MIDIManager::ResetForTesting();
        midi = std::make_shared<VirtualService>();
        MIDI::SetService(midi);
        const auto tessel = OpenTessel();
        std::vector<std::string> senderLog;
        std::vector<std::string> listenerLog;
        RecordingListener sender(senderLog, "send ");
        RecordingListener listener(listenerLog, "listen ");
        const Bytes dump = SysExBytes::Message(4112, 5);

        ASSERT_TRUE(MIDIManager::StartSending(dump, &sender));
        c.Between(sender, listener);
        EXPECT_EQ(MIDIManager::IsListening(), c.ListeningAfter);
        TickWhileSending();
        EXPECT_EQ(midi->Sent(tessel), dump);
        EXPECT_EQ(senderLog, c.SenderHears);
        EXPECT_TRUE(listenerLog.empty());
        EXPECT_EQ(MIDIManager::IsListening(), c.ListeningAfter);

        // The listen, when one was asked for, runs now.
        const Bytes answer = SysExBytes::Message(30, 7);
        Inject(tessel, answer);
        MIDIManager::Tick();
        const bool heard = !sender.Received.empty() || !listener.Received.empty();
        EXPECT_EQ(heard, c.ListeningAfter);
        EXPECT_EQ(midi->Sent(tessel), dump);
    }
}

// What the device sent is given only to the listen it was sent for: not to
// a later one once that listen ended (its own listener hears of it after
// the listen), nor to one asked for after it came.
TEST_F(MIDIManagerTest, SysexBelongsOnlyToTheListenItArrivedFor)
{
    struct Case
    {
        const char* What;
        bool ListenBeforeArrival;
        std::function<void(RecordingListener& listener)> AfterArrival;
        bool OldHearsAfter;
    };
    const std::vector<Case> cases = {
        {"the listen it came for was stopped", true, [](RecordingListener&) { MIDIManager::StopListening(); }, true},
        {"the listen it came for was released", true,
         [](RecordingListener& l) { MIDIManager::ReleaseListeners(&l, &l); }, false},
        {"nobody listened while the send went out", false, [](RecordingListener&) {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
        std::vector<std::string> oldLog;
        RecordingListener old(oldLog, "old ");
        RecordingListener later(log, "later ");
        ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(4112, 1), &first));
        Settle();
        if (c.ListenBeforeArrival)
        {
            ASSERT_TRUE(MIDIManager::StartListening(&old, &old));
        }
        Inject(tessel, SysExBytes::Message(4112, 2));
        Settle();
        c.AfterArrival(old);

        // The next listen waits behind the same send, which then ends.
        ASSERT_TRUE(MIDIManager::StartListening(&later, &later));
        EXPECT_EQ(MIDIManager::CountReceived(&later), 0);
        midi->CompletePending(tessel);
        Settle(4);
        EXPECT_TRUE(later.Received.empty());
        EXPECT_TRUE(old.Received.empty());
        EXPECT_EQ(old.After.size(), c.OldHearsAfter ? 1u : 0u);
        EXPECT_TRUE(MIDIManager::IsListeningFor(&later));

        // What comes now is the later listen's.
        const Bytes answer = SysExBytes::Message(30, 3);
        Inject(tessel, answer);
        Settle();
        ASSERT_EQ(later.Received.size(), 1u);
        EXPECT_EQ(later.Received[0], answer);
    }
}

// A listen waiting behind sends: what the device sent for it meanwhile can
// be taken before any tick hands it over, so that a program that ends
// loses none of it.
TEST_F(MIDIManagerTest, WhatWaitsForAListenCanBeTakenBeforeATickHandsItOver)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    RecordingListener listener(log, "listen ");
    RecordingListener other(log, "other ");
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(4112, 1), &first));
    Settle();
    EXPECT_TRUE(MIDIManager::TakeReceived(&listener).empty());
    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));

    const Bytes one = SysExBytes::Message(4112, 2);
    const Bytes two = SysExBytes::Message(200, 3);
    Inject(tessel, one);
    Inject(tessel, two);
    Settle();
    EXPECT_EQ(MIDIManager::CountReceived(&listener), 2);
    EXPECT_EQ(MIDIManager::CountReceived(&other), 0);
    EXPECT_TRUE(MIDIManager::TakeReceived(&other).empty());
    EXPECT_TRUE(MIDIManager::IsListeningFor(&listener));

    const std::vector<CSysExStream> taken = MIDIManager::TakeReceived(&listener);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Bytes(), one);
    EXPECT_EQ(taken[1].Bytes(), two);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerSending);

    // Taken means taken: the end of the send hands nothing over again.
    midi->CompletePending(tessel);
    Settle(4);
    EXPECT_TRUE(listener.Received.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"first update", "first success"}));

    // A running listen that no tick has served yet gives up what waits too.
    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));
    Inject(tessel, two);
    EXPECT_EQ(MIDIManager::TakeReceived(&listener).size(), 1u);
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

TEST_F(MIDIManagerTest, SendsHandedOverBetweenTwoTicksGoOutInTurn)
{
    const auto tessel = OpenTessel();
    const Bytes one = SysExBytes::Message(100, 1);
    const Bytes two = SysExBytes::Message(120, 2);
    ASSERT_TRUE(MIDIManager::StartSending(one, &first));
    ASSERT_TRUE(MIDIManager::StartSending(two, &second));

    Settle(4);
    EXPECT_EQ(midi->Sent(tessel), SysExBytes::Concat({one, two}));
    EXPECT_EQ(log, (std::vector<std::string>{"first update", "first success", "second update", "second success"}));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

// A send is reported once its end is known: the device has all of it, or
// plainly will not get it (unplugged, or far slower than any device). Until
// then no tick waits for the device.
TEST_F(MIDIManagerTest, ASendIsReportedOnceTheDeviceHasItOrPlainlyWillNot)
{
    struct Case
    {
        const char* What;
        std::function<void(VirtualService& midi, VirtualService::DeviceId tessel)> Meanwhile;
        const char* Outcome;
    };
    const std::vector<Case> cases = {
        {"the device takes it", [](auto& m, auto d) { m.CompletePending(d); }, "success"},
        {"the output is opened again, then the device takes it",
         [](auto& m, auto d) {
             ASSERT_TRUE(MIDIManager::OpenOutput());
             m.CompletePending(d);
         },
         "success"},
        {"the device is unplugged", [](auto& m, auto d) { m.RemoveDevice(d); }, "failure"},
        {"the device is unplugged as it would take it",
         [](auto& m, auto d) {
             m.RemoveDevice(d);
             m.CompletePending(d);
         },
         "failure"},
        {"the device never takes it", [](auto&, auto) {}, "failure"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const auto tessel = RestartWithSlowTessel(std::chrono::milliseconds(300));
        RecordingListener listener(log);
        const Bytes dump = SysExBytes::Message(4112, 3);

        ASSERT_TRUE(MIDIManager::StartSending(dump, &listener));
        Settle();
        EXPECT_EQ(midi->Sent(tessel), dump);
        EXPECT_EQ(log, std::vector<std::string>{"update"}); // written, not yet taken
        EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerSending);

        c.Meanwhile(*midi, tessel);
        ASSERT_TRUE(TickUntilLogged(2));
        EXPECT_EQ(log, (std::vector<std::string>{"update", c.Outcome}));
        EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
        midi->CompletePending(tessel);
    }
}

// A message handed over while the device still takes the one before waits
// its turn, however long the device takes, and then goes out.
TEST_F(MIDIManagerTest, ASendHandedOverWhileTheDeviceIsBusyWaitsItsTurn)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    const Bytes one = SysExBytes::Message(4112, 1);
    const Bytes two = SysExBytes::Message(4112, 2);

    ASSERT_TRUE(MIDIManager::StartSending(one, &first));
    Settle();
    ASSERT_TRUE(MIDIManager::StartSending(two, &second));
    Settle(5);
    EXPECT_EQ(log, std::vector<std::string>{"first update"});
    EXPECT_EQ(midi->Sent(tessel), one);

    midi->CompletePending(tessel);
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"first update", "first success", "second update"}));
    EXPECT_EQ(midi->Sent(tessel), SysExBytes::Concat({one, two}));

    midi->CompletePending(tessel);
    Settle();
    EXPECT_EQ(log.back(), "second success");
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

// While the device takes a send, the short messages it sends still reach
// the listeners at each tick.
TEST_F(MIDIManagerTest, ShortMessagesGoOnWhileTheDeviceTakesASend)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    MIDIManager::AddMessageListener(&first);
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100), &second));
    Settle();
    Inject(tessel, {0xB0, 7, 100});
    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"second update", "first message 176 7 100"}));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    midi->CompletePending(tessel);
}

// After a message the device never took, the output may still be busy with
// it: the next message waits for the output, and fails only when the
// output stays busy for as long as a message may take.
TEST_F(MIDIManagerTest, AfterAMessageGivenUpOnTheNextWaitsForTheOutput)
{
    for (const bool outputFrees : {true, false})
    {
        SCOPED_TRACE(outputFrees ? "the output frees" : "the output stays busy");
        const auto tessel = RestartWithSlowTessel(std::chrono::milliseconds(200));
        const Bytes one = SysExBytes::Message(100, 1);
        const Bytes two = SysExBytes::Message(100, 2);

        ASSERT_TRUE(MIDIManager::StartSending(one, &first));
        ASSERT_TRUE(TickUntilLogged(2));
        ASSERT_EQ(log, (std::vector<std::string>{"first update", "first failure"}));
        ASSERT_TRUE(MIDIManager::StartSending(two, &second));
        Settle();
        EXPECT_EQ(log.size(), 2u); // waits for the output
        EXPECT_EQ(midi->Sent(tessel), one);

        if (outputFrees)
        {
            midi->CompletePending(tessel);
            ASSERT_TRUE(TickUntilLogged(3));
            EXPECT_EQ(log.back(), "second update");
            EXPECT_EQ(midi->Sent(tessel), SysExBytes::Concat({one, two}));
        }
        else
        {
            ASSERT_TRUE(TickUntilLogged(4));
            EXPECT_EQ(log[2], "second update");
            EXPECT_EQ(log[3], "second failure");
            EXPECT_EQ(midi->Sent(tessel), one);
        }
        midi->CompletePending(tessel);
    }
}

// What is under way is named in the order it goes: the message the device
// takes first, then those that wait.
TEST_F(MIDIManagerTest, WhatIsUnderWayIsNamedInTheOrderItGoes)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    const auto names = [] {
        std::vector<std::string> list;
        for (const CSendLabel& label : MIDIManager::GetSendsUnderWay())
            list.push_back(label.name.utf8_string());
        return list;
    };
    EXPECT_TRUE(names().empty());
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 1), &first, {"template", "templates", "One"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 2), &second, {"patch", "patches", "Two"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 3), &first)); // unnamed
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two", "a message"}));
    Settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two", "a message"})); // One at the device
    midi->CompletePending(tessel);
    Settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Two", "a message"}));
    EXPECT_EQ(MIDIManager::GetSendsUnderWay().front().kinds, "patches");
    midi->CompletePending(tessel);
    Settle();
    midi->CompletePending(tessel);
    Settle();
    EXPECT_TRUE(names().empty());
}

// Every end reaches the observer after the listener, with the label and
// whether a listener heard it: not once the listener was released.
TEST_F(MIDIManagerTest, TheObserverHearsEveryEndAfterItsListener)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::milliseconds(300));
    const auto observer = [this](const CSendLabel& label, bool delivered, bool heard) {
        log.push_back("observer " + label.name.utf8_string() + (delivered ? " delivered" : " failed") +
                      (heard ? " heard" : " unheard"));
    };
    EXPECT_FALSE(MIDIManager::SetSendEndObserver(observer));

    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 1), &first, {"template", "templates", "One"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 2), &second, {"template", "templates", "Two"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 3), &second, {"template", "templates", "Three"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 4), &first, {"template", "templates", "Four"}));
    Settle();
    MIDIManager::ReleaseListeners(nullptr, &second); // its two still go out
    midi->CompletePending(tessel);
    Settle();
    midi->CompletePending(tessel);
    Settle();
    ASSERT_TRUE(TickUntilLogged(5)); // Three is never taken
    ASSERT_TRUE(TickUntilLogged(8)); // Four waits for the output in vain

    EXPECT_EQ(log, (std::vector<std::string>{"first update", "first success", "observer One delivered heard",
                                             "observer Two delivered unheard", "observer Three failed unheard",
                                             "first update", "first failure", "observer Four failed heard"}));
    EXPECT_EQ(midi->Sent(tessel), SysExBytes::Concat({SysExBytes::Message(100, 1), SysExBytes::Message(100, 2),
                                                      SysExBytes::Message(100, 3)}));
    // Handed back for the one that passes: it puts the other back.
    EXPECT_TRUE(MIDIManager::SetSendEndObserver(nullptr));
    midi->CompletePending(tessel);
}

// Dropped at the end of the program: what is under way is returned, none
// of it goes out afterwards and nobody hears of it; the manager is idle,
// and a listen asked for behind the sends starts.
TEST_F(MIDIManagerTest, DroppedSendsNeverGoOutAndNobodyHearsOfThem)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    MIDIManager::SetSendEndObserver([this](const CSendLabel& label, bool, bool) {
        log.push_back("observer " + label.name.utf8_string());
    });
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 1), &first, {"template", "templates", "One"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 2), &second, {"template", "templates", "Two"}));
    Settle();
    ASSERT_TRUE(MIDIManager::StartListening(&second, &second));

    std::vector<std::string> dropped;
    for (const CSendLabel& label : MIDIManager::DropSends())
        dropped.push_back(label.name.utf8_string());
    EXPECT_EQ(dropped, (std::vector<std::string>{"One", "Two"}));
    EXPECT_TRUE(MIDIManager::GetSendsUnderWay().empty());
    EXPECT_TRUE(MIDIManager::DropSends().empty());
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerListening);
    MIDIManager::StopListening();

    midi->CompletePending(tessel);
    Settle();
    EXPECT_EQ(log, std::vector<std::string>{"first update"});
    EXPECT_EQ(midi->Sent(tessel), SysExBytes::Message(100, 1));
}

// The message going out is cut as it is dropped, not later: the device
// keeps what it had taken (ended by F7) and gets nothing more of it, and
// closing the output does not wait for it. Also one the manager gave up on
// that the output still sends, and one going out on an output opened again
// since.
TEST_F(MIDIManagerTest, ADroppedMessageIsCutAtOnceAndTheCloseDoesNotWaitForIt)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char* what;
        std::size_t length;
        std::chrono::milliseconds delay;
        std::function<void()> meanwhile;
        std::vector<std::string> named;
        bool partTaken;
    };
    const std::vector<Case> cases = {
        {"at the start", 100, 60s, [] {}, {"One"}, false},
        {"part way through", 4112, 10s, [] { std::this_thread::sleep_for(300ms); }, {"One"}, true},
        {"on an output opened again since", 100, 60s, [] { ASSERT_TRUE(MIDIManager::OpenOutput()); }, {"One"},
         false},
        {"given up on, the output still sending it", 100, 60s, [this] { ASSERT_TRUE(TickUntilLogged(2)); }, {},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto tessel = RestartWithSlowTessel(200ms);
        midi->SetCompletion(tessel, VirtualService::Completion::Delayed, c.delay);
        const Bytes message = SysExBytes::Message(c.length, 4);
        ASSERT_TRUE(MIDIManager::StartSending(message, &first, {"template", "templates", "One"}));
        MIDIManager::Tick();
        c.meanwhile();

        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> dropped;
        for (const CSendLabel& label : MIDIManager::DropSends())
            dropped.push_back(label.name.utf8_string());
        EXPECT_EQ(midi->SendsInFlight(tessel), 0);
        MIDIManager::Shutdown();
        // Closing an output waits up to 2 s for a message still going out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(dropped, c.named);

        const Bytes received = midi->Received(tessel);
        if (c.partTaken)
        {
            ASSERT_GE(received.size(), 2u);
            EXPECT_LT(received.size(), message.size());
            EXPECT_EQ(received.back(), 0xF7);
            EXPECT_TRUE(std::equal(received.begin(), received.end() - 1, message.begin()));
        }
        else
        {
            EXPECT_TRUE(received.empty()) << received.size() << " bytes";
        }
        ASSERT_TRUE(midi->WaitIdle(1s)); // no completion left to come
        EXPECT_EQ(midi->Received(tessel), received);
    }
}

// A message the device already has whole, though no tick has seen it yet,
// is not named by the drop; those behind it are.
TEST_F(MIDIManagerTest, AMessageTheDeviceHadWholeIsNotNamedWhenDropped)
{
    const auto tessel = RestartWithSlowTessel(std::chrono::seconds(20));
    const Bytes one = SysExBytes::Message(100, 1);
    ASSERT_TRUE(MIDIManager::StartSending(one, &first, {"template", "templates", "One"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(100, 2), &second, {"template", "templates", "Two"}));
    Settle();
    midi->CompletePending(tessel);
    ASSERT_TRUE(midi->WaitIdle());
    ASSERT_EQ(MIDIManager::GetSendsUnderWay().size(), 2u); // not yet ticked

    std::vector<std::string> dropped;
    for (const CSendLabel& label : MIDIManager::DropSends())
        dropped.push_back(label.name.utf8_string());
    EXPECT_EQ(dropped, std::vector<std::string>{"Two"});
    EXPECT_EQ(log, std::vector<std::string>{"first update"}); // nobody hears of it
    EXPECT_EQ(midi->Received(tessel), one);
    Settle();
    EXPECT_EQ(midi->Received(tessel), one);
    EXPECT_EQ(log, std::vector<std::string>{"first update"});
}

TEST_F(MIDIManagerTest, TransfersNeedAnOpenPort)
{
    const auto tessel = midi->AddDevice("Tessel");
    midi->SetInputFails(tessel, true);
    midi->SetOutputFails(tessel, true);
    ASSERT_TRUE(MIDIManager::Initialise(false));
    MIDIManager::SelectInput(0);
    MIDIManager::SelectOutput(1);
    RecordingListener listener(log);

    EXPECT_FALSE(MIDIManager::StartSending(SysExBytes::Message(20), &listener));
    EXPECT_FALSE(MIDIManager::StartListening(&listener, &listener));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
}

TEST_F(MIDIManagerTest, ASendWhoseOutputWasLostSinceFails)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(20), &listener));
    midi->SetOutputFails(tessel, true);
    EXPECT_FALSE(MIDIManager::OpenOutput());

    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "failure"}));
}

TEST_F(MIDIManagerTest, IndicesKeepToTheDevicesCountedAtStart)
{
    const auto first = midi->AddDevice("First");
    const auto second = midi->AddDevice("Second");
    ASSERT_TRUE(MIDIManager::Initialise(false));
    midi->RemoveDevice(first);
    midi->AddDevice("Third");

    EXPECT_EQ(MIDIManager::GetDeviceCount(), 4);
    EXPECT_EQ(MIDIManager::GetDeviceName(1), "Second");
    EXPECT_FALSE(MIDIManager::SelectInput(0)); // gone: not another device
    ASSERT_TRUE(MIDIManager::SelectInput(1));
    ASSERT_TRUE(MIDIManager::SelectOutput(3));

    RecordingListener listener(log);
    MIDIManager::AddMessageListener(&listener);
    Inject(second, {0x90, 1, 2});
    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"message 144 1 2"}));
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(8), &listener));
    MIDIManager::Tick();
    EXPECT_EQ(midi->Sent(second), SysExBytes::Message(8));
}

TEST_F(MIDIManagerTest, OpenOnDemandOpensAndClosesOnRequest)
{
    const auto tessel = midi->AddDevice("Tessel");
    ASSERT_TRUE(MIDIManager::Initialise(true));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerPortsClosed);
    EXPECT_TRUE(MIDIManager::SelectInput(0));
    EXPECT_TRUE(MIDIManager::SelectOutput(1));
    EXPECT_EQ(midi->ConnectedInputs(tessel), 0);

    MIDIManager::Tick();
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerPortsClosed);

    MIDIManager::RequestOpen();
    MIDIManager::Tick();
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_EQ(midi->ConnectedInputs(tessel), 1);
    EXPECT_EQ(midi->ConnectedOutputs(tessel), 1);

    MIDIManager::RequestClose();
    EXPECT_TRUE(MIDIManager::Tick());
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerPortsClosed);
    EXPECT_EQ(midi->ConnectedInputs(tessel), 0);
    EXPECT_EQ(midi->ConnectedOutputs(tessel), 0);
}

TEST_F(MIDIManagerTest, RequestsAreIgnoredWithoutOpenOnDemand)
{
    const auto tessel = OpenTessel();
    MIDIManager::RequestClose();
    MIDIManager::Tick();
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_EQ(midi->ConnectedInputs(tessel), 1);
}

TEST_F(MIDIManagerTest, ATickHandsOnAtMost256ShortMessagesAndTheRestWait)
{
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    MIDIManager::AddMessageListener(&listener);
    // 600 notes whose numbers run 0-127 over and over.
    Bytes notes;
    for (int n = 0; n < 600; ++n)
        notes.insert(notes.end(), {0x90, static_cast<unsigned char>(n % 128), 0x40});
    midi->InjectSplit(tessel, notes, 24);
    ASSERT_TRUE(midi->WaitIdle());

    std::vector<std::size_t> heard;
    while (MIDIManager::NeedsTick())
    {
        MIDIManager::Tick();
        heard.push_back(log.size());
    }
    EXPECT_EQ(heard, (std::vector<std::size_t>{256, 512, 600}));
    EXPECT_EQ(log.back(), "message 144 87 64"); // note 599
}

// When the idle passes may stop: only a transfer, a listen, a waiting
// message or a pending request gives a tick work.
TEST_F(MIDIManagerTest, NeedsTickOnlyWhileATickHasWork)
{
    EXPECT_FALSE(MIDIManager::NeedsTick()); // not initialised
    const auto tessel = OpenTessel();
    RecordingListener listener(log);
    EXPECT_FALSE(MIDIManager::NeedsTick());
    EXPECT_FALSE(MIDIManager::IsInputMissing());

    Inject(tessel, {0xB0, 7, 100});
    EXPECT_TRUE(MIDIManager::NeedsTick());
    MIDIManager::Tick();
    EXPECT_FALSE(MIDIManager::NeedsTick());

    Inject(tessel, SysExBytes::Message(10));
    EXPECT_TRUE(MIDIManager::NeedsTick()); // dropped by the next tick
    MIDIManager::Tick();
    EXPECT_FALSE(MIDIManager::NeedsTick());

    ASSERT_TRUE(MIDIManager::StartListening(&listener, &listener));
    EXPECT_TRUE(MIDIManager::NeedsTick());
    MIDIManager::StopListening();
    EXPECT_FALSE(MIDIManager::NeedsTick());

    // Until the device has the message.
    midi->SetCompletion(tessel, VirtualService::Completion::Manual);
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(20), &listener));
    EXPECT_TRUE(MIDIManager::NeedsTick());
    Settle();
    EXPECT_TRUE(MIDIManager::NeedsTick());
    midi->CompletePending(tessel);
    Settle();
    EXPECT_FALSE(MIDIManager::NeedsTick());
}

TEST_F(MIDIManagerTest, AnInputThatCouldNotBeOpenedIsMissing)
{
    const auto tessel = midi->AddDevice("Tessel");
    midi->SetInputFails(tessel, true);
    ASSERT_TRUE(MIDIManager::Initialise(false));
    EXPECT_FALSE(MIDIManager::IsInputMissing()); // nothing selected
    ASSERT_FALSE(MIDIManager::SelectInput(0));
    EXPECT_TRUE(MIDIManager::IsInputMissing());
    EXPECT_FALSE(MIDIManager::NeedsTick());
}

std::atomic<int> s_arrivals{0};

TEST_F(MIDIManagerTest, OnlyTheFirstMessageAfterADrainCallsTheArrivalHandler)
{
    const auto tessel = OpenTessel();
    s_arrivals = 0;
    MIDIManager::SetArrivalHandler([] { ++s_arrivals; });
    Inject(tessel, {0x90, 60, 100, 0x80, 60, 0});
    Inject(tessel, SysExBytes::Message(10));
    Inject(tessel, {0xB0, 7, 100});
    EXPECT_EQ(s_arrivals, 2); // the first note, the first System Exclusive message

    MIDIManager::Tick();
    Inject(tessel, {0xB0, 7, 101});
    EXPECT_EQ(s_arrivals, 3);
}

TEST_F(MIDIManagerTest, ShutdownReleasesThePortsAndTheClient)
{
    const auto tessel = OpenTessel();
    MIDIManager::Shutdown();
    EXPECT_EQ(midi->ConnectedInputs(tessel), 0);
    EXPECT_EQ(midi->ConnectedOutputs(tessel), 0);
    EXPECT_EQ(midi.use_count(), 2); // the test and the installed service
}
} // namespace
