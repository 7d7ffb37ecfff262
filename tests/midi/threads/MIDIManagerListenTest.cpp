// How the manager's listen takes what the device sends: a message belongs
// to the listen its F0 came in, every way a listen ends hands what began in
// it to its listener, and an interrupted message is told.

#include "tests/midi/threads/MidiTestSupport.h"
#include "tests/support/SysExBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace
{
using Bytes = std::vector<unsigned char>;
using MIDI::VirtualService;

const Bytes kNote = {0x90, 0x3C, 0x64};

class ListenConversationTest : public VirtualMidiTest
{
protected:
    void SetUp() override
    {
        VirtualMidiTest::SetUp();
        Open();
    }

    // A fresh manager and service with the device "Tessel" as input 0 and
    // output 1.
    void Restart()
    {
        MIDIManager::ResetForTesting();
        midi = std::make_shared<VirtualService>();
        MIDI::SetService(midi);
        Open();
    }

    void Open()
    {
        tessel = midi->AddDevice("Tessel");
        ASSERT_TRUE(MIDIManager::Initialise(false));
        ASSERT_TRUE(MIDIManager::SelectInput(0));
        ASSERT_TRUE(MIDIManager::SelectOutput(1));
    }

    // As from the device, delivered before this returns; no tick runs.
    void FromDevice(const Bytes& bytes)
    {
        midi->Inject(tessel, bytes);
        ASSERT_TRUE(midi->WaitIdle());
    }

    void Settle(int ticks = 4)
    {
        for (int i = 0; i < ticks; ++i)
        {
            MIDIManager::Tick();
            ASSERT_TRUE(midi->WaitIdle());
        }
    }

    VirtualService::DeviceId tessel = 0;
    std::vector<std::string> log;
    RecordingListener a{log, "a "};
    RecordingListener b{log, "b "};
};

Bytes Head(const Bytes& message, std::size_t length)
{
    return SysExBytes::Slice(message, 0, length);
}

Bytes Tail(const Bytes& message, std::size_t from)
{
    return SysExBytes::Slice(message, from, message.size() - from);
}

using Messages = std::vector<Bytes>;

// However a listen ends, what the device began sending for it reaches its
// listener: a message whole at the input that no tick handed over, and the
// one half-way in, whether it is finished later or cut short. What begins
// after the end is the next listen's, or nobody's.
TEST_F(ListenConversationTest, EveryWayAListenEndsHandsWhatBeganInItToItsListener)
{
    // Whose listen takes a message begun after the end.
    enum class eNext
    {
        Nobody,
        A,
        B,
    };
    struct Case
    {
        const char* What;
        std::function<void(RecordingListener& a, RecordingListener& b)> End;
        eNext Next;
    };
    RecordingListener sender(log, "send ");
    const std::vector<Case> cases = {
        {"stopped", [](auto&, auto&) { MIDIManager::StopListening(); }, eNext::Nobody},
        {"a send", [&sender](auto&, auto&) { MIDIManager::StartSending(SysExBytes::Message(20), &sender); },
         eNext::Nobody},
        {"another listener listens", [](auto&, auto& b) { MIDIManager::StartListening(&b, &b); }, eNext::B},
        {"the same listener listens again", [](auto& a, auto&) { MIDIManager::StartListening(&a, &a); }, eNext::A},
    };
    const Bytes waiting = SysExBytes::Message(300, 1);
    const Bytes halfWay = SysExBytes::Message(4112, 2);
    const Bytes later = SysExBytes::Message(200, 3);
    for (const Case& c : cases)
    {
        for (const bool finished : {true, false})
        {
            SCOPED_TRACE(std::string(c.What) + (finished ? ", the half-way one finished" : ", the half-way one cut"));
            Restart();
            RecordingListener a(log, "a ");
            RecordingListener b(log, "b ");
            ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
            FromDevice(waiting);
            FromDevice(Head(halfWay, 2000));
            c.End(a, b);
            FromDevice(finished ? Tail(halfWay, 2000) : kNote);
            FromDevice(later);
            Settle();

            EXPECT_EQ(a.After, (finished ? Messages{waiting, halfWay} : Messages{waiting}));
            EXPECT_EQ(a.InterruptedAfter, (finished ? Messages{} : Messages{Head(halfWay, 2000)}));
            EXPECT_EQ(a.Received, (c.Next == eNext::A ? Messages{later} : Messages{}));
            EXPECT_EQ(b.Received, (c.Next == eNext::B ? Messages{later} : Messages{}));
            EXPECT_TRUE(b.After.empty());
            EXPECT_TRUE(a.Interrupted.empty());
            MIDIManager::ResetForTesting();
        }
    }
}

// A listener that goes away hears nothing more, not even what began in
// its listen.
TEST_F(ListenConversationTest, AReleasedListenerHearsNothingMore)
{
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    const Bytes halfWay = SysExBytes::Message(500, 4);
    FromDevice(SysExBytes::Message(30, 1));
    FromDevice(Head(halfWay, 100));
    MIDIManager::ReleaseListeners(&a, &a);
    FromDevice(Tail(halfWay, 100));
    Settle();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(MIDIManager::CountReceived(&a), 0);
}

// A listen starts from the device's next F0: the rest of a message begun
// before it is not its own, whoever it belongs to.
TEST_F(ListenConversationTest, AListenStartsFromTheDevicesNextF0)
{
    const Bytes begunBefore = SysExBytes::Message(4112, 5);
    const Bytes next = SysExBytes::Message(100, 6);
    struct Case
    {
        const char* What;
        bool BListensBefore;
    };
    for (const Case c : {Case{"nobody listened before", false}, Case{"another listened before", true}})
    {
        SCOPED_TRACE(c.What);
        Restart();
        RecordingListener a(log, "a ");
        RecordingListener b(log, "b ");
        if (c.BListensBefore)
        {
            ASSERT_TRUE(MIDIManager::StartListening(&b, &b));
        }
        FromDevice(Head(begunBefore, 1000));
        ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
        FromDevice(Tail(begunBefore, 1000));
        Settle();
        EXPECT_TRUE(a.Received.empty());
        EXPECT_TRUE(MIDIManager::IsListeningFor(&a));
        EXPECT_EQ(b.After, (c.BListensBefore ? Messages{begunBefore} : Messages{}));

        FromDevice(next);
        Settle();
        EXPECT_EQ(a.Received, Messages{next});
        MIDIManager::ResetForTesting();
    }
}

// A message of the running listen that another status byte, or a new F0,
// cuts short is told with what had come of it; the listen goes on, and
// takes the device's next whole message.
TEST_F(ListenConversationTest, AnInterruptedMessageIsToldAndTheListenGoesOn)
{
    const Bytes cut = SysExBytes::Message(4112, 7);
    const Bytes whole = SysExBytes::Message(4112, 8);
    struct Case
    {
        const char* What;
        Bytes Between; // what cuts it, before the whole one
    };
    for (const Case& c : {Case{"a note", kNote}, Case{"a program change", {0xC0, 0x05}}, Case{"the next F0", {}}})
    {
        SCOPED_TRACE(c.What);
        Restart();
        log.clear();
        RecordingListener a(log, "a ");
        ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
        FromDevice(Head(cut, 2000));
        if (!c.Between.empty())
            FromDevice(c.Between);
        FromDevice(whole);
        Settle(1);
        EXPECT_EQ(a.Interrupted, Messages{Head(cut, 2000)});
        EXPECT_EQ(a.Received, Messages{whole});
        EXPECT_EQ(log, (std::vector<std::string>{"a interrupted", "a success", "a sysex"}));
        MIDIManager::ResetForTesting();
    }
}

// A listener that listens on from inside OnCompleteSysEx keeps its listen:
// what the device began meanwhile is its next message. Listening afresh
// there begins a new listen, which never takes what began before it.
TEST_F(ListenConversationTest, ListeningOnKeepsTheListenAndListeningAfreshDoesNot)
{
    const Bytes first = SysExBytes::Message(400, 1);
    const Bytes second = SysExBytes::Message(400, 2);
    for (const bool listensOn : {true, false})
    {
        SCOPED_TRACE(listensOn ? "listens on" : "listens afresh");
        Restart();
        RecordingListener a(log, "a ");
        bool once = false;
        a.OnSysEx = [&, listensOn] {
            if (std::exchange(once, true))
                return;
            // The device has begun the next already.
            FromDevice(Head(second, 100));
            if (listensOn)
                MIDIManager::ContinueListening(&a, &a);
            else
                MIDIManager::StartListening(&a, &a);
        };
        ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
        FromDevice(first);
        Settle(1);
        FromDevice(Tail(second, 100));
        Settle();
        EXPECT_EQ(a.Received, (listensOn ? Messages{first, second} : Messages{first}));
        EXPECT_EQ(a.After, (listensOn ? Messages{} : Messages{second}));
        EXPECT_TRUE(MIDIManager::IsListeningFor(&a) == !listensOn);
        MIDIManager::ResetForTesting();
    }
}

// Listening on hands the messages sent back to back over one a tick, in
// the order they came, an interrupted one among them in its place.
TEST_F(ListenConversationTest, ListeningOnTakesMessagesBackToBackOneATickInOrder)
{
    const Bytes one = SysExBytes::Message(50, 1);
    const Bytes two = SysExBytes::Message(50, 2);
    a.OnSysEx = [this] { MIDIManager::ContinueListening(&a, &a); };
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    FromDevice(one);
    FromDevice(Head(two, 10));
    FromDevice(kNote);
    FromDevice(two);
    MIDIManager::Tick();
    EXPECT_EQ(a.Received, Messages{one});
    EXPECT_TRUE(a.Interrupted.empty());
    MIDIManager::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a success", "a sysex", "a interrupted", "a success", "a sysex"}));
    EXPECT_EQ(a.Received, (Messages{one, two}));
}

// Two messages back to back for a listen that takes one: the second began
// in the listen, so it reaches the listener once the listen has ended with
// the first. What begins after that tick is nobody's.
TEST_F(ListenConversationTest, TheSecondOfTwoBackToBackReachesTheListenerAfterItsListen)
{
    const Bytes one = SysExBytes::Message(4112, 1);
    const Bytes two = SysExBytes::Message(4112, 2);
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    FromDevice(one);
    FromDevice(two);
    Settle();
    EXPECT_EQ(a.Received, Messages{one});
    EXPECT_EQ(a.After, Messages{two});
    EXPECT_FALSE(MIDIManager::IsListening());

    FromDevice(SysExBytes::Message(30, 3));
    Settle();
    EXPECT_EQ(a.After, Messages{two});
}

// What is still arriving is told for the listener whose listen it began
// in, running or ended, with how much of it has come.
TEST_F(ListenConversationTest, WhatIsStillArrivingIsToldForItsListener)
{
    const Bytes message = SysExBytes::Message(4112, 9);
    FromDevice(Head(message, 10));
    EXPECT_FALSE(MIDIManager::ArrivingFor(&a)); // nobody listened as it began
    FromDevice(kNote);

    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    EXPECT_FALSE(MIDIManager::ArrivingFor(&a));
    FromDevice(Head(message, 1500));
    ASSERT_TRUE(MIDIManager::ArrivingFor(&a));
    EXPECT_EQ(*MIDIManager::ArrivingFor(&a), 1500u);
    EXPECT_FALSE(MIDIManager::ArrivingFor(&b));
    MIDIManager::StopListening();
    FromDevice(SysExBytes::Slice(message, 1500, 500));
    ASSERT_TRUE(MIDIManager::ArrivingFor(&a));
    EXPECT_EQ(*MIDIManager::ArrivingFor(&a), 2000u);
    FromDevice(Tail(message, 2000));
    EXPECT_FALSE(MIDIManager::ArrivingFor(&a));
    EXPECT_EQ(MIDIManager::CountReceived(&a), 1);
}

// What the device sent whole for a listener's listens can be taken before
// a tick hands it over, from ended listens too; the running listen ends
// only when something taken was its own.
TEST_F(ListenConversationTest, TakingWhatWaitsTakesFromEndedListensToo)
{
    const Bytes early = SysExBytes::Message(100, 1);
    const Bytes cut = SysExBytes::Message(100, 2);
    const Bytes own = SysExBytes::Message(100, 3);
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    FromDevice(early);
    FromDevice(Head(cut, 50));
    FromDevice(kNote);
    MIDIManager::StopListening();
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    EXPECT_EQ(MIDIManager::CountReceived(&a), 1);
    EXPECT_EQ(MIDIManager::CountReceived(&b), 0);

    std::vector<CSysExStream> taken = MIDIManager::TakeReceived(&a);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Bytes(), early);
    EXPECT_TRUE(MIDIManager::IsListeningFor(&a));

    FromDevice(own);
    taken = MIDIManager::TakeReceived(&a);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Bytes(), own);
    EXPECT_FALSE(MIDIManager::IsListening());
    // The interrupted one is still told.
    Settle();
    EXPECT_EQ(a.InterruptedAfter, Messages{Head(cut, 50)});
    EXPECT_TRUE(a.Received.empty());
    EXPECT_TRUE(a.After.empty());
}

// The device's input opened again (the device selection): what had come
// whole at the old one is still handed over.
TEST_F(ListenConversationTest, WhatCameWholeBeforeTheInputIsOpenedAgainIsHandedOver)
{
    const Bytes message = SysExBytes::Message(100, 1);
    ASSERT_TRUE(MIDIManager::StartListening(&a, &a));
    FromDevice(message);
    ASSERT_TRUE(MIDIManager::OpenInput());
    Settle();
    EXPECT_EQ(a.Received, Messages{message});
}

// The device sends while the main thread starts and ends listens, and
// listens on: each message is handed over at most once, whole, to one
// listener, in the order it was sent. Run under ThreadSanitizer too.
TEST_F(ListenConversationTest, ListensStartingAndEndingWhileTheDeviceSendsNeverShareOrBreakAMessage)
{
    constexpr int kMessages = 300;
    std::atomic<bool> stop{false};
    std::atomic<bool> sent{false};
    const auto numbered = [](int n) {
        Bytes message = SysExBytes::Message(64, static_cast<unsigned char>(n & 0x7F));
        message[1] = static_cast<unsigned char>(n >> 7);
        message[2] = static_cast<unsigned char>(n & 0x7F);
        return message;
    };
    std::thread device([&] {
        for (int n = 0; n < kMessages && !stop; ++n)
        {
            const Bytes message = numbered(n);
            midi->InjectSplit(tessel, message, 7 + static_cast<std::size_t>(n % 20));
            if (n % 13 == 0)
                midi->Inject(tessel, kNote);
        }
        sent = true;
    });
    a.OnSysEx = [this] { MIDIManager::ContinueListening(&a, &a); };
    std::mt19937 random(20261214);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Until the device has sent everything and the input has it all.
    while (std::chrono::steady_clock::now() < end && !(sent && midi->WaitIdle(std::chrono::milliseconds(0))))
    {
        switch (random() % 4)
        {
        case 0:
            MIDIManager::StartListening(&a, &a);
            break;
        case 1:
            MIDIManager::StartListening(&b, &b);
            break;
        case 2:
            MIDIManager::StopListening();
            break;
        default:
            break;
        }
        MIDIManager::Tick();
    }
    stop = true;
    device.join();
    ASSERT_TRUE(midi->WaitIdle());
    MIDIManager::StopListening();
    for (int i = 0; i < 10; ++i)
        MIDIManager::Tick();

    std::set<int> seen;
    EXPECT_FALSE(a.Received.empty() && b.Received.empty() && a.After.empty() && b.After.empty());
    for (const Messages* got : {&a.Received, &a.After, &b.Received, &b.After})
    {
        int last = -1;
        for (const Bytes& message : *got)
        {
            ASSERT_EQ(message.size(), 64u);
            const int n = (message[1] << 7) | message[2];
            EXPECT_EQ(message, numbered(n));
            EXPECT_TRUE(seen.insert(n).second) << "message " << n << " handed over twice";
            EXPECT_GT(n, last) << "out of order";
            last = n;
        }
    }
}
} // namespace
