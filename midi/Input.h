#pragma once

#include "midi/Event.h"
#include "midi/LocalQueue.h"
#include "midi/PacketParser.h"
#include "midi/RefCounted.h"
#include "midi/Sysex.h"

namespace MIDI
{
// An input port: received messages wait in two queues, filled on the MIDI
// thread and drained on the main thread.
class Input : public RefCounted
{
public:
    virtual bool Poll() const { return m_events.Poll(); }
    virtual Event Pop() { return m_events.Pop(); }
    virtual bool PollSysex() const { return m_sysex.Poll(); }
    virtual Sysex PopSysex() { return m_sysex.Pop(); }
    virtual void PurgeSysex() { m_sysex.Flush(); }
    virtual int GetPortHandle() const = 0;
    virtual int GetDeviceHandle() const = 0;
    virtual bool IsOpen() const = 0;

    // MIDI thread: a parsed message goes to its queue (dropped when the
    // queue's lock is not obtained in time).
    void HandleEvent(const Event& event) { m_events.Push(event); }
    void HandleSysex(const Sysex& message) { m_sysex.Push(message); }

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
