#pragma once

// For tests only: the MIDI manager back in its state before Initialise
// (ports released, client disposed, selections, listeners, counters and
// the arrival handler cleared), so that each test starts afresh.
#include <chrono>

namespace MIDIManager
{
void ResetForTesting();
// How long a device may take over one message before the send fails (until
// the next reset).
void SetSendTimeLimitForTesting(std::chrono::milliseconds limit);
} // namespace MIDIManager
