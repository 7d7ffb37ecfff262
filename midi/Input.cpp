#include "midi/Input.h"

#include "midi/StatusBytes.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace MIDI
{
namespace
{
std::atomic<ArrivalHandler> s_arrivalHandler{nullptr};

void TellArrival()
{
    if (const ArrivalHandler handler = s_arrivalHandler.load(std::memory_order_acquire))
        handler();
}
} // namespace

void SetArrivalHandler(ArrivalHandler handler)
{
    s_arrivalHandler.store(handler, std::memory_order_release);
}

void Input::HandleEvent(const Event& event)
{
    // Only the first message after a drain wakes the main thread: the ones
    // behind it are found by the same wake-up.
    bool first = false;
    if (m_events.Push(event, &first) && first)
        TellArrival();
}

void Input::HandleSysex(const ReceivedSysex& message)
{
    bool first = false;
    if (m_sysex.Push(message, &first) && first)
        TellArrival();
}

std::optional<Input::Arriving> Input::GetArriving() const
{
    const std::uint64_t arriving = m_arriving.load(std::memory_order_acquire);
    if (arriving == 0)
        return std::nullopt;
    return Arriving{static_cast<std::uint32_t>(arriving >> 32), static_cast<std::size_t>(arriving & 0xFFFFFFFFu)};
}

bool Input::AssembleSysex(std::uint8_t byte)
{
    // A real-time message may come between any two bytes; it is no part of
    // the message.
    if (byte >= kFirstRealTime)
        return false;
    // Another message has begun (a new F0 among them): the sender stopped
    // sending this one.
    if (m_assembling.InProgress() && EndsUnfinishedSysex(byte))
        InterruptSysex();
    if (byte == kSysexStart)
        m_assemblingConversation = m_conversation.load(std::memory_order_acquire);
    if (m_assembling.Append(byte))
    {
        HandleSysex({m_assembling.Bytes(), m_assemblingConversation, false});
        m_arriving.store(0, std::memory_order_release);
        return true;
    }
    // Its F7 would make it longer than anything the editor reads: what
    // follows is ignored up to the next F0.
    if (m_assembling.InProgress() && m_assembling.Size() >= kMaxSysexBytes)
        InterruptSysex();
    return false;
}

void Input::InterruptSysex()
{
    HandleSysex({m_assembling.Bytes(), m_assemblingConversation, true});
    m_assembling = Sysex();
    m_arriving.store(0, std::memory_order_release);
}

void Input::PublishArriving()
{
    if (!m_assembling.InProgress())
    {
        m_arriving.store(0, std::memory_order_release);
        return;
    }
    const std::uint64_t bytes = std::min<std::uint64_t>(m_assembling.Size(), std::numeric_limits<std::uint32_t>::max());
    m_arriving.store((static_cast<std::uint64_t>(m_assemblingConversation) << 32) | bytes, std::memory_order_release);
}
} // namespace MIDI
