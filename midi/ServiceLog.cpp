#include "midi/ServiceLog.h"

#include <cstdio>
#include <mutex>

namespace MIDI
{
namespace
{
std::mutex s_mutex;
std::string s_last;
} // namespace

void ReportServiceError(const std::string& text)
{
    std::lock_guard lock(s_mutex);
    s_last = text;
    std::fprintf(stderr, "MIDI: %s\n", text.c_str());
}

std::string LastServiceError()
{
    std::lock_guard lock(s_mutex);
    return s_last;
}
} // namespace MIDI
