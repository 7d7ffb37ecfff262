#pragma once

#include <cstdint>
#include <vector>

namespace MIDI
{
// A System Exclusive message as an input hands it over: whole (F0 through
// F7), or interrupted (a status byte other than its F7 came first, or it
// grew longer than any message is read) with the bytes that had come. It
// carries the conversation its F0 came in (see Input::SetConversation); 0
// is nobody's.
struct ReceivedSysex
{
    std::vector<std::uint8_t> bytes;
    std::uint32_t conversation = 0;
    bool interrupted = false;
};
} // namespace MIDI
