#pragma once

#include <string>

namespace MIDI
{
// A failure of the MIDI service, written to the standard error stream and
// kept as the last one. Any thread.
void ReportServiceError(const std::string& text);
std::string LastServiceError();
} // namespace MIDI
