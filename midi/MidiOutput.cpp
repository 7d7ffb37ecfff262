#include "midi/MidiOutput.h"

#include "midi/MIDIClient.h"
#include "midi/OstrelError.h"
#include "midi/PacketParser.h"
#include "midi/ServiceLog.h"

#include <array>

namespace MIDI
{
MidiOutput::MidiOutput(int destinationIndex)
    : m_client(CurrentClient()), m_sendLock(CreateLocalMutex())
{
    const std::optional<Endpoint> destination = GetDestination(destinationIndex);
    if (!m_client || !destination)
        throw OstrelError("Bad MIDI Output device");
    m_destination = *destination;
    try
    {
        m_port = m_client->ConnectOutput("Out", m_destination);
    }
    catch (const ServiceError& error)
    {
        ReportServiceError(error.what());
        throw OstrelError("Bad MIDI Output device");
    }
}

MidiOutput::~MidiOutput()
{
    // Give a message still in flight its chance to finish (one abandoned is
    // over already); closing the port then cuts short what is left and
    // waits until no completion can arrive.
    m_sendLock->Lock(kCloseTimeoutMs);
    m_port.reset();
}

void MidiOutput::WritePacket(const std::uint8_t* bytes, std::size_t length)
{
    m_packet.insert(m_packet.end(), bytes, bytes + length);
}

bool MidiOutput::SendPacket()
{
    if (m_packet.empty())
        return true;
    const bool sent = m_port->Send(m_packet.data(), m_packet.size());
    m_packet.clear();
    return sent;
}

void MidiOutput::Flush()
{
    SendPacket();
}

bool MidiOutput::Write(const Event& event)
{
    const int length = MessageLength(event.status);
    if (length == 0)
        return false; // no message on its own: nothing to send
    const std::array<std::uint8_t, 3> bytes = {event.status,
                                               static_cast<std::uint8_t>(event.data1),
                                               static_cast<std::uint8_t>(event.data2)};
    WritePacket(bytes.data(), static_cast<std::size_t>(length));
    return SendPacket();
}

bool MidiOutput::Write(const Sysex& message)
{
    if (message.Size() > kMaxSysexBytes || message.Size() == 0)
        return false;
    if (!m_sendLock->Lock(kSendLockTimeoutMs))
        return false;
    IMutex* sendLock = m_sendLock.get();
    std::atomic<SysexProgress>* progress = &m_sysexProgress;
    progress->store(SysexProgress::Sending);
    // The lock is given back before the end is told, so that whoever sees
    // the end can write the next message at once.
    const bool accepted = m_port->SendSysex(message.Bytes(), [sendLock, progress](bool delivered) {
        sendLock->Unlock();
        progress->store(delivered ? SysexProgress::Delivered : SysexProgress::Failed);
    });
    if (!accepted)
    {
        // A refused send never completes.
        sendLock->Unlock();
        progress->store(SysexProgress::Failed);
    }
    return accepted;
}

SysexProgress MidiOutput::GetSysexProgress() const
{
    return m_sysexProgress.load();
}

bool MidiOutput::Abandon()
{
    // The port decides whether the message had all gone before the cut, and
    // its completion has said so by the time the cut returns.
    m_port->CutSysex();
    return m_sysexProgress.load() != SysexProgress::Delivered;
}

int MidiOutput::GetPortHandle() const
{
    return QueryEndpointState(*m_client, m_destination).uniqueID;
}

int MidiOutput::GetDeviceHandle() const
{
    return QueryEndpointState(*m_client, m_destination).deviceID;
}

bool MidiOutput::IsOpen() const
{
    return QueryEndpointState(*m_client, m_destination).online;
}
} // namespace MIDI
