#pragma once

#include <string>

namespace MIDI
{
// A failure of the MIDI service, written to the standard error stream. Any
// thread.
void ReportServiceError(const std::string& text);
} // namespace MIDI
