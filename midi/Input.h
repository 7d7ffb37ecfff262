#pragma once

#include "midi/Event.h"
#include "midi/LocalQueue.h"
#include "midi/PacketParser.h"
#include "midi/RefCounted.h"
#include "midi/Sysex.h"

#include <cstddef>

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
    // kMaxSysexBytes (a longer one is dropped while it arrives). The largest
    // template dump of any model is 8,208 bytes.
    static constexpr std::size_t kMaxQueuedEvents = 1024;
    static constexpr std::size_t kMaxQueuedSysex = 64;
    static constexpr std::size_t kMaxSysexBytes = 65536;

    Input()
        : m_events(kMaxQueuedEvents, LocalQueue<Event>::WhenFull::DropOldest),
          m_sysex(kMaxQueuedSysex, LocalQueue<Sysex>::WhenFull::Refuse)
    {
    }

    virtual bool Poll() const { return m_events.Poll(); }
    virtual Event Pop() { return m_events.Pop(); }
    virtual bool PollSysex() const { return m_sysex.Poll(); }
    virtual Sysex PopSysex() { return m_sysex.Pop(); }
    virtual void PurgeSysex() { m_sysex.Flush(); }
    virtual int GetPortHandle() const = 0;
    virtual int GetDeviceHandle() const = 0;
    virtual bool IsOpen() const = 0;

    // Whether anything waits in either queue (without taking their locks).
    bool HasWaiting() const { return m_events.Count() > 0 || m_sysex.Count() > 0; }
    // Complete System Exclusive messages waiting (without taking the lock).
    int CountSysex() const { return static_cast<int>(m_sysex.Count()); }

    // MIDI thread: a parsed message goes to its queue (dropped when the
    // queue's lock is not obtained in time, or as the queue's bound says).
    void HandleEvent(const Event& event);
    void HandleSysex(const Sysex& message);

protected:
    ~Input() override = default;

private:
    friend void ParsePacket(Input&, const std::uint8_t*, std::size_t, std::uint64_t);

    // Touched only by the MIDI thread: a message split across packets stays
    // in progress between them.
    Sysex m_assembling;
    LocalQueue<Event> m_events;
    LocalQueue<Sysex> m_sysex;
};
} // namespace MIDI
