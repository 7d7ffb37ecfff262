#include "midi/AlsaService.h"

#include "Common/crashreport/SignalStack.h"
#include "midi/FileDescriptor.h"
#include "midi/ServiceLog.h"
#include "midi/SysexPacer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace MIDI
{
namespace
{
std::string Failure(const char* operation, int error)
{
    return std::string(operation) + ": " + snd_strerror(error);
}

// Throws ServiceError naming the operation when an ALSA call failed.
int Check(int result, const char* operation)
{
    if (result < 0)
        throw ServiceError(Failure(operation, result));
    return result;
}

struct SeqCloser
{
    void operator()(snd_seq_t* seq) const
    {
        if (const int rc = snd_seq_close(seq); rc < 0)
            ReportServiceError(Failure("snd_seq_close", rc));
    }
};
struct CodecFree
{
    void operator()(snd_midi_event_t* codec) const { snd_midi_event_free(codec); }
};
struct ClientInfoFree
{
    void operator()(snd_seq_client_info_t* info) const { snd_seq_client_info_free(info); }
};
struct PortInfoFree
{
    void operator()(snd_seq_port_info_t* info) const { snd_seq_port_info_free(info); }
};
using SeqHandle = std::unique_ptr<snd_seq_t, SeqCloser>;
using Codec = std::unique_ptr<snd_midi_event_t, CodecFree>;
using ClientInfo = std::unique_ptr<snd_seq_client_info_t, ClientInfoFree>;
using PortInfo = std::unique_ptr<snd_seq_port_info_t, PortInfoFree>;

Codec MakeCodec(std::size_t bufferSize)
{
    snd_midi_event_t* codec = nullptr;
    Check(snd_midi_event_new(bufferSize, &codec), "snd_midi_event_new");
    return Codec(codec);
}

ClientInfo MakeClientInfo()
{
    snd_seq_client_info_t* info = nullptr;
    Check(snd_seq_client_info_malloc(&info), "snd_seq_client_info_malloc");
    return ClientInfo(info);
}

PortInfo MakePortInfo()
{
    snd_seq_port_info_t* info = nullptr;
    Check(snd_seq_port_info_malloc(&info), "snd_seq_port_info_malloc");
    return PortInfo(info);
}

std::uint64_t Address(int client, int port)
{
    return (static_cast<std::uint64_t>(client) << 32) | static_cast<std::uint32_t>(port);
}
int ClientOf(const Endpoint& endpoint)
{
    return static_cast<int>(endpoint.address >> 32);
}
int PortOf(const Endpoint& endpoint)
{
    return static_cast<int>(endpoint.address & 0xFFFFFFFFu);
}

constexpr unsigned kSourceCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned kDestinationCaps = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned kPortType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
// How long a send waits for room in the sequencer's output pool.
constexpr auto kOutputRoomTimeout = std::chrono::milliseconds(2000);
constexpr auto kOutputRetryInterval = std::chrono::milliseconds(1);

class AlsaClient final : public Client, public std::enable_shared_from_this<AlsaClient>
{
public:
    explicit AlsaClient(const std::string& name);
    ~AlsaClient() override;

    std::vector<Endpoint> Sources() override { return List(kSourceCaps); }
    std::vector<Endpoint> Destinations() override { return List(kDestinationCaps); }
    std::unique_ptr<InputPort> ConnectInput(const std::string& portName, const Endpoint& source,
                                            PacketHandler handler) override;
    std::unique_ptr<OutputPort> ConnectOutput(const std::string& portName,
                                              const Endpoint& destination) override;
    EndpointState State(const Endpoint& endpoint) override;

    // Port management and output; every call on the handle holds its lock.
    void ClosePort(int port, bool input, const Endpoint& peer);
    // One event to the port's subscribers, waiting for room in the output
    // pool while keepTrying allows; 0 or a negative ALSA error.
    int Output(snd_seq_event_t& event, const std::function<bool()>& keepTrying);

private:
    struct InputEntry
    {
        std::shared_ptr<PacketHandler> handler;
        bool closing = false;
        int busy = 0;
    };

    std::vector<Endpoint> List(unsigned caps);
    void CheckListed(const Endpoint& endpoint); // lock held
    bool IsListed(const Endpoint& endpoint);    // lock held
    int CreatePort(const std::string& name, unsigned caps); // lock held
    void Read();
    void Dispatch(const snd_seq_event_t& event);

    std::mutex m_seqMutex; // every call on m_seq
    SeqHandle m_seq;
    int m_clientId = -1;

    std::mutex m_inputsMutex;
    std::condition_variable m_inputIdle;
    std::map<int, InputEntry> m_inputs; // by our port number

    Codec m_decoder; // reader thread only
    WakeEvent m_stop;
    std::thread m_reader;
};

class AlsaInputPort final : public InputPort
{
public:
    AlsaInputPort(std::shared_ptr<AlsaClient> client, int port, Endpoint source)
        : m_client(std::move(client)), m_port(port), m_source(std::move(source))
    {
    }
    ~AlsaInputPort() override { m_client->ClosePort(m_port, true, m_source); }

private:
    std::shared_ptr<AlsaClient> m_client;
    int m_port;
    Endpoint m_source;
};

class AlsaOutputPort final : public OutputPort
{
public:
    AlsaOutputPort(std::shared_ptr<AlsaClient> client, int port, Endpoint destination);
    ~AlsaOutputPort() override;

    bool Send(const std::uint8_t* bytes, std::size_t length) override;
    bool SendSysex(std::vector<std::uint8_t> bytes, SendCompletion done) override;
    void CutSysex() override;

private:
    struct Job
    {
        std::vector<std::uint8_t> bytes;
        SendCompletion done;
        std::uint64_t number = 0; // in the order accepted
    };

    void SendJobs();
    bool SendChunks(const Job& job);
    // Whether the job is to end now (lock held).
    bool IsCut(const Job& job) const { return m_stop || job.number < m_cutBefore; }
    snd_seq_event_t NewEvent() const;

    std::shared_ptr<AlsaClient> m_client;
    int m_port;
    Endpoint m_destination;
    Codec m_encoder; // main thread only

    std::mutex m_jobsMutex;
    std::condition_variable m_jobsChanged;
    std::deque<Job> m_jobs;
    std::uint64_t m_accepted = 0;  // jobs accepted
    std::uint64_t m_completed = 0; // jobs whose completion has run
    std::uint64_t m_cutBefore = 0; // jobs numbered below it are cut short
    bool m_stop = false;
    std::thread m_sender;
};

AlsaClient::AlsaClient(const std::string& name) : m_decoder(MakeCodec(16))
{
    snd_seq_t* seq = nullptr;
    Check(snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK), "snd_seq_open");
    m_seq.reset(seq);
    Check(snd_seq_set_client_name(seq, name.c_str()), "snd_seq_set_client_name");
    m_clientId = Check(snd_seq_client_id(seq), "snd_seq_client_id");
    // Whole messages out, never running status.
    snd_midi_event_no_status(m_decoder.get(), 1);
    m_reader = ThreadWithSignalStack([this] { Read(); });
}

AlsaClient::~AlsaClient()
{
    m_stop.Signal();
    m_reader.join();
}

std::vector<Endpoint> AlsaClient::List(unsigned caps)
{
    std::lock_guard lock(m_seqMutex);
    std::vector<Endpoint> result;
    ClientInfo client = MakeClientInfo();
    PortInfo port = MakePortInfo();
    snd_seq_client_info_set_client(client.get(), -1);
    while (snd_seq_query_next_client(m_seq.get(), client.get()) >= 0)
    {
        const int clientId = snd_seq_client_info_get_client(client.get());
        if (clientId == m_clientId || clientId == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(port.get(), clientId);
        snd_seq_port_info_set_port(port.get(), -1);
        while (snd_seq_query_next_port(m_seq.get(), port.get()) >= 0)
        {
            const unsigned portCaps = snd_seq_port_info_get_capability(port.get());
            if ((portCaps & caps) != caps || (portCaps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0)
                continue;
            Endpoint endpoint;
            endpoint.name = snd_seq_port_info_get_name(port.get());
            endpoint.deviceName = snd_seq_client_info_get_name(client.get());
            endpoint.address = Address(clientId, snd_seq_port_info_get_port(port.get()));
            result.push_back(std::move(endpoint));
        }
    }
    return result;
}

bool AlsaClient::IsListed(const Endpoint& endpoint)
{
    ClientInfo client = MakeClientInfo();
    PortInfo port = MakePortInfo();
    if (snd_seq_get_any_client_info(m_seq.get(), ClientOf(endpoint), client.get()) < 0 ||
        snd_seq_get_any_port_info(m_seq.get(), ClientOf(endpoint), PortOf(endpoint), port.get()) < 0)
        return false;
    // A client number freed by an unplugged device may be taken by another.
    return endpoint.name == snd_seq_port_info_get_name(port.get()) &&
           endpoint.deviceName == snd_seq_client_info_get_name(client.get());
}

void AlsaClient::CheckListed(const Endpoint& endpoint)
{
    if (!IsListed(endpoint))
        throw ServiceError("ALSA port " + std::to_string(ClientOf(endpoint)) + ":" +
                           std::to_string(PortOf(endpoint)) + " is no longer the device listed");
}

EndpointState AlsaClient::State(const Endpoint& endpoint)
{
    std::lock_guard lock(m_seqMutex);
    EndpointState state;
    state.uniqueID = (ClientOf(endpoint) << 8) | PortOf(endpoint);
    state.deviceID = ClientOf(endpoint);
    state.online = IsListed(endpoint);
    return state;
}

int AlsaClient::CreatePort(const std::string& name, unsigned caps)
{
    return Check(snd_seq_create_simple_port(m_seq.get(), name.c_str(), caps, kPortType),
                 "snd_seq_create_simple_port");
}

std::unique_ptr<InputPort> AlsaClient::ConnectInput(const std::string& portName,
                                                    const Endpoint& source, PacketHandler handler)
{
    std::lock_guard lock(m_seqMutex);
    CheckListed(source);
    const int port = CreatePort(portName, kDestinationCaps);
    {
        std::lock_guard inputs(m_inputsMutex);
        m_inputs[port].handler = std::make_shared<PacketHandler>(std::move(handler));
    }
    if (const int rc = snd_seq_connect_from(m_seq.get(), port, ClientOf(source), PortOf(source));
        rc < 0)
    {
        {
            std::lock_guard inputs(m_inputsMutex);
            m_inputs.erase(port);
        }
        if (const int deleted = snd_seq_delete_simple_port(m_seq.get(), port); deleted < 0)
            ReportServiceError(Failure("snd_seq_delete_simple_port", deleted));
        throw ServiceError(Failure("snd_seq_connect_from", rc));
    }
    return std::make_unique<AlsaInputPort>(shared_from_this(), port, source);
}

std::unique_ptr<OutputPort> AlsaClient::ConnectOutput(const std::string& portName,
                                                      const Endpoint& destination)
{
    int port = -1;
    {
        std::lock_guard lock(m_seqMutex);
        CheckListed(destination);
        port = CreatePort(portName, kSourceCaps);
        if (const int rc = snd_seq_connect_to(m_seq.get(), port, ClientOf(destination),
                                              PortOf(destination));
            rc < 0)
        {
            if (const int deleted = snd_seq_delete_simple_port(m_seq.get(), port); deleted < 0)
                ReportServiceError(Failure("snd_seq_delete_simple_port", deleted));
            throw ServiceError(Failure("snd_seq_connect_to", rc));
        }
    }
    return std::make_unique<AlsaOutputPort>(shared_from_this(), port, destination);
}

void AlsaClient::ClosePort(int port, bool input, const Endpoint& peer)
{
    {
        std::lock_guard lock(m_seqMutex);
        const int rc = input ? snd_seq_disconnect_from(m_seq.get(), port, ClientOf(peer), PortOf(peer))
                             : snd_seq_disconnect_to(m_seq.get(), port, ClientOf(peer), PortOf(peer));
        // A device that is gone has taken its subscription with it.
        if (rc < 0 && rc != -ENOENT && rc != -ENXIO)
            ReportServiceError(Failure(input ? "snd_seq_disconnect_from" : "snd_seq_disconnect_to", rc));
        if (const int deleted = snd_seq_delete_simple_port(m_seq.get(), port); deleted < 0)
            ReportServiceError(Failure("snd_seq_delete_simple_port", deleted));
    }
    if (!input)
        return;
    std::unique_lock inputs(m_inputsMutex);
    const auto entry = m_inputs.find(port);
    if (entry == m_inputs.end())
        return;
    entry->second.closing = true;
    if (std::this_thread::get_id() != m_reader.get_id())
        m_inputIdle.wait(inputs, [&entry] { return entry->second.busy == 0; });
    m_inputs.erase(entry);
}

int AlsaClient::Output(snd_seq_event_t& event, const std::function<bool()>& keepTrying)
{
    const auto deadline = std::chrono::steady_clock::now() + kOutputRoomTimeout;
    for (;;)
    {
        int rc = 0;
        {
            std::lock_guard lock(m_seqMutex);
            rc = snd_seq_event_output_direct(m_seq.get(), &event);
        }
        if (rc != -EAGAIN)
            return rc < 0 ? rc : 0;
        if (std::chrono::steady_clock::now() >= deadline || !keepTrying())
            return rc;
        std::this_thread::sleep_for(kOutputRetryInterval);
    }
}

void AlsaClient::Read()
{
    std::vector<pollfd> fds;
    {
        std::lock_guard lock(m_seqMutex);
        const int count = snd_seq_poll_descriptors_count(m_seq.get(), POLLIN);
        fds.resize(static_cast<std::size_t>(std::max(count, 0)) + 1);
        const int filled = snd_seq_poll_descriptors(m_seq.get(), fds.data() + 1,
                                                    static_cast<unsigned>(fds.size() - 1), POLLIN);
        fds.resize(static_cast<std::size_t>(std::max(filled, 0)) + 1);
    }
    fds[0] = {m_stop.Get(), POLLIN, 0};
    if (fds.size() == 1)
    {
        ReportServiceError("snd_seq_poll_descriptors: none; MIDI input will not be read");
    }

    for (;;)
    {
        if (!WaitReadable(fds))
            return;
        for (;;)
        {
            snd_seq_event_t* event = nullptr;
            int rc = 0;
            {
                std::lock_guard lock(m_seqMutex);
                rc = snd_seq_event_input(m_seq.get(), &event);
            }
            if (rc == -EAGAIN)
                break;
            if (rc == -ENOSPC)
            {
                ReportServiceError("snd_seq_event_input: input overrun, events lost");
                continue;
            }
            if (rc < 0)
            {
                // The handle itself failed: stop rather than spin on it.
                ReportServiceError(Failure("snd_seq_event_input", rc) + "; MIDI input stopped");
                return;
            }
            // The event stays valid until the next snd_seq_event_input,
            // which only this thread calls.
            if (event)
                Dispatch(*event);
        }
    }
}

void AlsaClient::Dispatch(const snd_seq_event_t& event)
{
    // One packet per event: a System Exclusive chunk, or one short message.
    std::array<unsigned char, 16> shortMessage{};
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    if (event.type == SND_SEQ_EVENT_SYSEX)
    {
        bytes = static_cast<const std::uint8_t*>(event.data.ext.ptr);
        length = event.data.ext.len;
    }
    else
    {
        const long decoded = snd_midi_event_decode(m_decoder.get(), shortMessage.data(),
                                                   static_cast<long>(shortMessage.size()), &event);
        if (decoded <= 0)
            return; // not a MIDI message (or none we take)
        bytes = shortMessage.data();
        length = static_cast<std::size_t>(decoded);
    }
    if (length == 0)
        return;

    std::shared_ptr<PacketHandler> handler;
    int port = event.dest.port;
    {
        std::lock_guard inputs(m_inputsMutex);
        const auto entry = m_inputs.find(port);
        if (entry == m_inputs.end() || entry->second.closing)
            return;
        ++entry->second.busy;
        handler = entry->second.handler;
    }
    // No time stamp: events are delivered directly, not through a queue.
    (*handler)(bytes, length, 0);
    {
        std::lock_guard inputs(m_inputsMutex);
        if (const auto entry = m_inputs.find(port); entry != m_inputs.end())
            --entry->second.busy;
    }
    m_inputIdle.notify_all();
}

AlsaOutputPort::AlsaOutputPort(std::shared_ptr<AlsaClient> client, int port, Endpoint destination)
    : m_client(std::move(client)), m_port(port), m_destination(std::move(destination)),
      m_encoder(MakeCodec(16))
{
    m_sender = ThreadWithSignalStack([this] { SendJobs(); });
}

AlsaOutputPort::~AlsaOutputPort()
{
    {
        std::lock_guard lock(m_jobsMutex);
        m_stop = true;
    }
    m_jobsChanged.notify_all();
    m_sender.join();
    m_client->ClosePort(m_port, false, m_destination);
}

snd_seq_event_t AlsaOutputPort::NewEvent() const
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_source(&event, m_port);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    return event;
}

bool AlsaOutputPort::Send(const std::uint8_t* bytes, std::size_t length)
{
    snd_midi_event_reset_encode(m_encoder.get());
    std::size_t done = 0;
    while (done < length)
    {
        snd_seq_event_t event = NewEvent();
        const long used = snd_midi_event_encode(m_encoder.get(), bytes + done,
                                                static_cast<long>(length - done), &event);
        if (used <= 0)
        {
            ReportServiceError(Failure("snd_midi_event_encode", used < 0 ? static_cast<int>(used) : -EINVAL));
            return false;
        }
        done += static_cast<std::size_t>(used);
        if (event.type == SND_SEQ_EVENT_NONE)
            continue; // message not complete yet
        snd_seq_ev_set_source(&event, m_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        if (const int rc = m_client->Output(event, [] { return true; }); rc < 0)
        {
            ReportServiceError(Failure("snd_seq_event_output_direct", rc));
            return false;
        }
    }
    return true;
}

bool AlsaOutputPort::SendSysex(std::vector<std::uint8_t> bytes, SendCompletion done)
{
    if (bytes.empty())
        return false;
    {
        std::lock_guard lock(m_jobsMutex);
        if (m_stop)
            return false;
        m_jobs.push_back({std::move(bytes), std::move(done), m_accepted++});
    }
    m_jobsChanged.notify_all();
    return true;
}

void AlsaOutputPort::CutSysex()
{
    std::unique_lock lock(m_jobsMutex);
    m_cutBefore = m_accepted;
    m_jobsChanged.notify_all();
    // The sender ends each of them, and says how it went.
    m_jobsChanged.wait(lock, [this] { return m_completed >= m_cutBefore; });
}

void AlsaOutputPort::SendJobs()
{
    std::unique_lock lock(m_jobsMutex);
    for (;;)
    {
        m_jobsChanged.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping with nothing left
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        const bool cut = IsCut(job);
        lock.unlock();
        const bool delivered = !cut && SendChunks(job);
        job.done(delivered);
        job.done = nullptr;
        lock.lock();
        ++m_completed;
        m_jobsChanged.notify_all();
    }
}

bool AlsaOutputPort::SendChunks(const Job& job)
{
    const auto keepTrying = [this, &job] {
        std::lock_guard lock(m_jobsMutex);
        return !IsCut(job);
    };
    const auto emit = [this, &keepTrying](const std::uint8_t* bytes, std::size_t length, bool ending) {
        // Nothing more of a message cut short, but its end, which goes
        // whatever happens meanwhile.
        if (!ending && !keepTrying())
            return false;
        snd_seq_event_t event = NewEvent();
        // ALSA's event takes a non-const pointer but only reads the bytes.
        snd_seq_ev_set_sysex(&event, static_cast<unsigned>(length), const_cast<std::uint8_t*>(bytes));
        const int rc = ending ? m_client->Output(event, [] { return true; }) : m_client->Output(event, keepTrying);
        // A chunk that waited for room when the cut came is no failure.
        if (rc < 0 && (rc != -EAGAIN || ending || keepTrying()))
            ReportServiceError(Failure("snd_seq_event_output_direct", rc));
        return rc >= 0;
    };
    // Waits as long as the chunk takes on the wire; a cut or the closing
    // ends the wait.
    const auto wait = [this, &job](std::chrono::microseconds wireTime) {
        std::unique_lock lock(m_jobsMutex);
        return m_jobsChanged.wait_for(lock, wireTime, [this, &job] { return IsCut(job); });
    };
    const SysexPacer pacer(AlsaService::kSysexChunkBytes, AlsaService::kWireBytesPerSecond);
    return pacer.Send(job.bytes, emit, wait);
}
} // namespace

std::shared_ptr<Client> AlsaService::CreateClient(const std::string& name)
{
    return std::make_shared<AlsaClient>(name);
}
} // namespace MIDI
