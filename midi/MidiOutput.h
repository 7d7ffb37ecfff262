#pragma once

#include "midi/IMutex.h"
#include "midi/Output.h"
#include "midi/Service.h"

#include <atomic>
#include <memory>
#include <vector>

namespace MIDI
{
// An output port of the program's MIDI client ("Out"), connected to one
// destination. At most one System Exclusive message is in flight: the send
// lock is taken by Write and given back when the service reports completion.
class MidiOutput final : public Output
{
public:
    static constexpr std::size_t kMaxSysexBytes = 4352;
    static constexpr int kSendLockTimeoutMs = 1000;
    static constexpr int kCloseTimeoutMs = 2000;

    // Throws OstrelError "Bad MIDI Output device" when the port cannot be
    // made or connected.
    explicit MidiOutput(int destinationIndex);

    bool Write(const Event& event) override;
    bool Write(const Sysex& message) override;
    void Flush() override;
    SysexProgress GetSysexProgress() const override;
    bool Abandon() override;
    int GetPortHandle() const override;
    int GetDeviceHandle() const override;
    bool IsOpen() const override;

private:
    ~MidiOutput() override;
    void WritePacket(const std::uint8_t* bytes, std::size_t length);
    bool SendPacket();

    std::shared_ptr<Client> m_client;
    Endpoint m_destination;
    std::vector<std::uint8_t> m_packet; // short messages not yet flushed
    // Declared before the port, so that the port (and with it any completion
    // still to come) is gone before the lock.
    std::unique_ptr<IMutex> m_sendLock;
    std::atomic<SysexProgress> m_sysexProgress = SysexProgress::Delivered;
    std::unique_ptr<OutputPort> m_port;
};
} // namespace MIDI
