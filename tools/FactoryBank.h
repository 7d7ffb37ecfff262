#pragma once

#include <memory>

#include <wx/string.h>

class CTesselBulkDump;

// The bank that ships beside the program as "FactorySettings" ("blk"):
// 33 templates a new owner can start from, general CC maps on every
// channel, mixer, drum, transport, synth, program change and keyboard zone
// layouts. Every template has its transport buttons on MIDI Machine Control
// and its drum pads on the General MIDI drum notes of channel 10.
std::unique_ptr<CTesselBulkDump> MakeFactoryBank();

// Writes it as a bank file; false when the file cannot be written.
bool WriteFactoryBank(const wxString& path);
