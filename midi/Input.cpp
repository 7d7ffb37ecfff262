#include "midi/Input.h"

#include <atomic>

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

void Input::HandleSysex(const Sysex& message)
{
    bool first = false;
    if (m_sysex.Push(message, &first) && first)
        TellArrival();
}
} // namespace MIDI
