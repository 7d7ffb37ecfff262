#pragma once

#include "midi/Event.h"
#include "midi/LocalQueue.h"
#include "midi/PacketParser.h"
#include "midi/ReceivedSysex.h"
#include "midi/RefCounted.h"
#include "midi/Sysex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace MIDI
{
// Called on the MIDI thread when a message arrives at an input whose queues
// were empty, so that the main thread can wake up and drain them. Must be
// safe to call from any thread; null: nobody is told.
using ArrivalHandler = void (*)();
void SetArrivalHandler(ArrivalHandler handler);

// An input port: received messages wait in two queues, filled on the MIDI
// thread and drained on the main thread.
class Input : public RefCounted
{
public:
    // What a device that sends without pause may leave waiting: the newest
    // short messages (older ones are dropped), and the first System
    // Exclusive messages (later ones are dropped), none longer than
    // kMaxSysexBytes (a longer one is handed over as interrupted once it
    // reaches that length). The largest template dump of any model is 8,208
    // bytes.
    static constexpr std::size_t kMaxQueuedEvents = 1024;
    static constexpr std::size_t kMaxQueuedSysex = 64;
    static constexpr std::size_t kMaxSysexBytes = 65536;

    Input()
        : m_events(kMaxQueuedEvents, LocalQueue<Event>::WhenFull::DropOldest),
          m_sysex(kMaxQueuedSysex, LocalQueue<ReceivedSysex>::WhenFull::Refuse)
    {
    }

    virtual bool Poll() const { return m_events.Poll(); }
    virtual Event Pop() { return m_events.Pop(); }
    virtual bool PollSysex() const { return m_sysex.Poll(); }
    virtual ReceivedSysex PopSysex() { return m_sysex.Pop(); }
    virtual void PurgeSysex() { m_sysex.Flush(); }
    virtual int GetPortHandle() const = 0;
    virtual int GetDeviceHandle() const = 0;
    virtual bool IsOpen() const = 0;

    // Whether anything waits in either queue (without taking their locks).
    bool HasWaiting() const { return m_events.Count() > 0 || m_sysex.Count() > 0; }
    // System Exclusive messages waiting, whole or interrupted (without
    // taking the lock: it may be behind the MIDI thread by one, never
    // ahead of it).
    int CountSysex() const { return static_cast<int>(m_sysex.Count()); }

    // Main thread: a message whose F0 comes from now on belongs to this
    // conversation (a listen, or the time between two), however late its
    // F7 comes. 0, as at the start, is nobody's.
    void SetConversation(std::uint32_t conversation)
    {
        m_conversation.store(conversation, std::memory_order_release);
    }
    // The System Exclusive message being assembled now: the conversation
    // its F0 came in and how many of its bytes have come (as of the last
    // packet). Nothing when none is.
    struct Arriving
    {
        std::uint32_t conversation = 0;
        std::size_t bytes = 0;
    };
    std::optional<Arriving> GetArriving() const;

    // MIDI thread: a parsed message goes to its queue (dropped when the
    // queue's lock is not obtained in time, or as the queue's bound says).
    void HandleEvent(const Event& event);
    void HandleSysex(const ReceivedSysex& message);

protected:
    ~Input() override = default;

private:
    friend void ParsePacket(Input&, const std::uint8_t*, std::size_t, std::uint64_t);

    // MIDI thread: one byte of a System Exclusive message (or of none);
    // true when it completes the message, which is then handed over.
    bool AssembleSysex(std::uint8_t byte);
    // MIDI thread: the message being assembled ends unfinished, and is
    // handed over as interrupted.
    void InterruptSysex();
    // MIDI thread: tells the main thread what is being assembled now.
    void PublishArriving();

    // Touched only by the MIDI thread: a message split across packets stays
    // in progress between them, with the conversation of its F0.
    Sysex m_assembling;
    std::uint32_t m_assemblingConversation = 0;
    std::atomic<std::uint32_t> m_conversation{0};
    // The conversation (high half) and the bytes so far (low half) of the
    // message being assembled; 0 when none is (one has at least its F0).
    std::atomic<std::uint64_t> m_arriving{0};
    LocalQueue<Event> m_events;
    LocalQueue<ReceivedSysex> m_sysex;
};
} // namespace MIDI
