#include "midi/ServiceLog.h"

#include <cstdio>

namespace MIDI
{
void ReportServiceError(const std::string& text)
{
    // One call: lines from different threads do not interleave.
    std::fprintf(stderr, "MIDI: %s\n", text.c_str());
}
} // namespace MIDI
