#pragma once

#include "midi/Input.h"
#include "midi/Service.h"

#include <memory>

namespace MIDI
{
// An input port of the program's MIDI client ("In"), connected to one source.
class MidiInput final : public Input
{
public:
    // Throws OstrelError "Bad MIDI input device" when the port cannot be made
    // or connected.
    explicit MidiInput(int sourceIndex);

    int GetPortHandle() const override;
    int GetDeviceHandle() const override;
    bool IsOpen() const override;

    // MIDI thread: one received packet; a time of 0 becomes the current time.
    void Push(const std::uint8_t* bytes, std::size_t length, std::uint64_t time);

private:
    ~MidiInput() override;

    std::shared_ptr<Client> m_client;
    Endpoint m_source;
    std::unique_ptr<InputPort> m_port;
};
} // namespace MIDI
