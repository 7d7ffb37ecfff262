#pragma once

#include "midi/Service.h"

namespace MIDI
{
// The ALSA sequencer: the program is one sequencer client; each input is a
// port subscribed to its source, each output a port subscribed to its
// destination. Received events reach the input ports on a reader thread of
// the client's; System Exclusive messages go out in chunks, paced to the
// MIDI wire rate, on a sender thread of each output port, and one cut short
// between chunks (or by the port's closing) is ended with F7.
class AlsaService final : public Service
{
public:
    // Bytes per System Exclusive event, and the wire rate the chunks keep to
    // (31250 baud, ten bits a byte) so that a device's buffer is not overrun.
    static constexpr std::size_t kSysexChunkBytes = 256;
    static constexpr std::size_t kWireBytesPerSecond = 3125;

    std::shared_ptr<Client> CreateClient(const std::string& name) override;
};
} // namespace MIDI
