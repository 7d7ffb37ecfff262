#include "midi/MidiInput.h"

#include "midi/Clock.h"
#include "midi/MIDIClient.h"
#include "midi/OstrelError.h"
#include "midi/ServiceLog.h"

namespace MIDI
{
MidiInput::MidiInput(int sourceIndex) : m_client(CurrentClient())
{
    const std::optional<Endpoint> source = GetSource(sourceIndex);
    if (!m_client || !source)
        throw OstrelError("Bad MIDI input device");
    m_source = *source;
    try
    {
        m_port = m_client->ConnectInput(
            "In", m_source, [this](const std::uint8_t* bytes, std::size_t length,
                                   std::uint64_t time) { Push(bytes, length, time); });
    }
    catch (const ServiceError& error)
    {
        ReportServiceError(error.what());
        throw OstrelError("Bad MIDI input device");
    }
}

MidiInput::~MidiInput()
{
    // Stops the deliveries before the queues go.
    m_port.reset();
}

void MidiInput::Push(const std::uint8_t* bytes, std::size_t length, std::uint64_t time)
{
    ParsePacket(*this, bytes, length, time != 0 ? time : NowNanoseconds());
}

int MidiInput::GetPortHandle() const
{
    return QueryEndpointState(*m_client, m_source).uniqueID;
}

int MidiInput::GetDeviceHandle() const
{
    return QueryEndpointState(*m_client, m_source).deviceID;
}

bool MidiInput::IsOpen() const
{
    return QueryEndpointState(*m_client, m_source).online;
}
} // namespace MIDI
