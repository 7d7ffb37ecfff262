#pragma once

// For tests only: the MIDI manager back in its state before Initialise
// (ports released, client disposed, selections, listeners, counters and
// the arrival handler cleared), so that each test starts afresh.
namespace MIDIManager
{
void ResetForTesting();
}
