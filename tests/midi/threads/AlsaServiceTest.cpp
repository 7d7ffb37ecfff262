#include "midi/AlsaService.h"
#include "tests/support/SysExBytes.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <unistd.h>

// These tests talk to the kernel's ALSA sequencer; where it is absent they
// are skipped, by name, with the reason.
namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using MIDI::AlsaService;

bool HasSequencer()
{
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0;
}

#define REQUIRE_SEQUENCER()                                                                      \
    if (!HasSequencer())                                                                         \
    GTEST_SKIP() << "needs an ALSA sequencer, and /dev/snd/seq is absent on this machine"

// A second sequencer client with one port that can both send and receive,
// standing in for a device.
class PeerClient
{
public:
    PeerClient()
    {
        if (snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
            return;
        snd_seq_set_client_name(m_seq, "Tessel Peer");
        m_port = snd_seq_create_simple_port(
            m_seq, "Loop",
            SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE |
                SND_SEQ_PORT_CAP_SUBS_WRITE,
            SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }
    ~PeerClient()
    {
        if (m_seq)
            snd_seq_close(m_seq);
    }
    bool IsOk() const { return m_seq && m_port >= 0; }
    int Id() const { return snd_seq_client_id(m_seq); }

    void Send(snd_seq_event_t event)
    {
        snd_seq_ev_set_source(&event, m_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        ASSERT_GE(snd_seq_event_output_direct(m_seq, &event), 0);
    }

    // The bytes of the System Exclusive events received until count bytes
    // arrived or the time ran out.
    Bytes ReceiveSysex(std::size_t count, std::size_t* events = nullptr,
                       std::chrono::milliseconds timeout = 10s)
    {
        return ReceiveSysexWhile([count](const Bytes& bytes) { return bytes.size() < count; }, events, timeout);
    }

    // The bytes of the System Exclusive events received until one ends
    // with F7, or the time ran out.
    Bytes ReceiveSysexToItsEnd()
    {
        return ReceiveSysexWhile([](const Bytes& bytes) { return bytes.empty() || bytes.back() != 0xF7; },
                                 nullptr, 10s);
    }

private:
    template <typename More>
    Bytes ReceiveSysexWhile(More more, std::size_t* events, std::chrono::milliseconds timeout)
    {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (more(bytes) && std::chrono::steady_clock::now() < deadline)
        {
            snd_seq_event_t* event = nullptr;
            if (snd_seq_event_input(m_seq, &event) < 0 || !event)
            {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            if (event->type != SND_SEQ_EVENT_SYSEX)
                continue;
            const auto* data = static_cast<const unsigned char*>(event->data.ext.ptr);
            bytes.insert(bytes.end(), data, data + event->data.ext.len);
            if (events)
                ++*events;
        }
        return bytes;
    }

    snd_seq_t* m_seq = nullptr;
    int m_port = -1;
};

class AlsaServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_SEQUENCER();
        ASSERT_TRUE(peer.IsOk());
        client = MIDI::AlsaService().CreateClient("BrelmarkEditor");
    }

    MIDI::Endpoint PeerOf(const std::vector<MIDI::Endpoint>& endpoints)
    {
        const auto it = std::find_if(endpoints.begin(), endpoints.end(), [](const MIDI::Endpoint& e) {
            return e.deviceName == "Tessel Peer" && e.name == "Loop";
        });
        EXPECT_NE(it, endpoints.end());
        return it != endpoints.end() ? *it : MIDI::Endpoint{};
    }

    PeerClient peer;
    std::shared_ptr<MIDI::Client> client;
};

TEST(AlsaServiceWithoutSequencer, ClientCreationFailsNamingTheCall)
{
    if (HasSequencer())
        GTEST_SKIP() << "an ALSA sequencer is present on this machine";
    try
    {
        MIDI::AlsaService().CreateClient("BrelmarkEditor");
        FAIL() << "a client was made";
    }
    catch (const MIDI::ServiceError& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("snd_seq_open: ", 0), 0u) << error.what();
    }
}

TEST_F(AlsaServiceTest, ListsOtherClientsButNeitherItsOwnNorTheSystem)
{
    auto port = client->ConnectOutput("Out", PeerOf(client->Destinations()));
    for (const auto& list : {client->Sources(), client->Destinations()})
    {
        PeerOf(list);
        for (const MIDI::Endpoint& endpoint : list)
        {
            EXPECT_NE(endpoint.deviceName, "BrelmarkEditor");
            EXPECT_NE(endpoint.deviceName, "System");
        }
    }
}

TEST_F(AlsaServiceTest, SendsSysexInChunksAndCompletesOnce)
{
    auto port = client->ConnectOutput("Out", PeerOf(client->Destinations()));
    const Bytes message = SysExBytes::Message(600, 4);
    std::atomic<int> completions = 0;
    std::atomic<bool> delivered = false;
    ASSERT_TRUE(port->SendSysex(message, [&](bool ok) {
        delivered = ok;
        ++completions;
    }));

    std::size_t events = 0;
    EXPECT_EQ(peer.ReceiveSysex(message.size(), &events), message);
    EXPECT_EQ(events, 3u); // 256 + 256 + 88
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (completions == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    port.reset();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(delivered);
}

TEST_F(AlsaServiceTest, ClosingAnOutputCancelsTheRestOfASend)
{
    auto port = client->ConnectOutput("Out", PeerOf(client->Destinations()));
    std::atomic<int> completions = 0;
    std::atomic<bool> delivered = true;
    ASSERT_TRUE(port->SendSysex(SysExBytes::Message(4000), [&](bool ok) {
        delivered = ok;
        ++completions;
    }));
    port.reset(); // about 1.3 s of wire time left
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(delivered);
}

// A send cut short between chunks, by CutSysex or by the port's closing:
// the device gets the chunks that went and then F7, so that it leaves the
// System Exclusive message; nothing more of it comes, and the send fails.
TEST_F(AlsaServiceTest, ASendCutBetweenChunksEndsWithF7)
{
    for (const bool closing : {false, true})
    {
        SCOPED_TRACE(closing ? "the port closes" : "the send is cut");
        auto port = client->ConnectOutput("Out", PeerOf(client->Destinations()));
        const Bytes message = SysExBytes::Message(4000, 2);
        std::atomic<int> completions = 0;
        std::atomic<bool> delivered = true;
        ASSERT_TRUE(port->SendSysex(message, [&](bool ok) {
            delivered = ok;
            ++completions;
        }));
        Bytes received = peer.ReceiveSysex(AlsaService::kSysexChunkBytes); // the first chunk is there
        if (closing)
            port.reset();
        else
            port->CutSysex();
        EXPECT_EQ(completions, 1); // before the cut returned
        EXPECT_FALSE(delivered);
        const Bytes rest = peer.ReceiveSysexToItsEnd();
        received.insert(received.end(), rest.begin(), rest.end());

        ASSERT_GE(received.size(), AlsaService::kSysexChunkBytes + 1);
        const std::size_t part = received.size() - 1;
        EXPECT_EQ(part % AlsaService::kSysexChunkBytes, 0u) << part;
        EXPECT_LT(part, message.size());
        EXPECT_EQ(received.back(), 0xF7);
        EXPECT_TRUE(std::equal(received.begin(), received.end() - 1, message.begin()));
        // The rest of the message would come a chunk every 82 ms.
        EXPECT_TRUE(peer.ReceiveSysex(1, nullptr, 500ms).empty());
        port.reset();
        EXPECT_EQ(completions, 1);
    }
}

// A cut that comes once the whole message went changes nothing: no F7
// after it, and the send was delivered.
TEST_F(AlsaServiceTest, ACutAfterTheWholeMessageWentSendsNothing)
{
    auto port = client->ConnectOutput("Out", PeerOf(client->Destinations()));
    const Bytes message = SysExBytes::Message(100, 8);
    std::atomic<int> completions = 0;
    std::atomic<bool> delivered = false;
    ASSERT_TRUE(port->SendSysex(message, [&](bool ok) {
        delivered = ok;
        ++completions;
    }));
    EXPECT_EQ(peer.ReceiveSysex(message.size()), message);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (completions == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    port->CutSysex();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(peer.ReceiveSysex(1, nullptr, 500ms).empty());
}

TEST_F(AlsaServiceTest, DeliversShortMessagesAndSysexAsSeparatePackets)
{
    std::mutex mutex;
    std::vector<Bytes> packets;
    auto input = client->ConnectInput("In", PeerOf(client->Sources()),
                                      [&](const std::uint8_t* bytes, std::size_t length, std::uint64_t) {
                                          std::lock_guard lock(mutex);
                                          packets.emplace_back(bytes, bytes + length);
                                      });
    snd_seq_event_t note;
    snd_seq_ev_clear(&note);
    snd_seq_ev_set_noteon(&note, 0, 0x3C, 0x64);
    peer.Send(note);
    Bytes message = SysExBytes::Message(100);
    snd_seq_event_t sysex;
    snd_seq_ev_clear(&sysex);
    snd_seq_ev_set_sysex(&sysex, static_cast<unsigned>(message.size()), message.data());
    peer.Send(sysex);

    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;)
    {
        {
            std::lock_guard lock(mutex);
            if (packets.size() >= 2 || std::chrono::steady_clock::now() >= deadline)
                break;
        }
        std::this_thread::sleep_for(1ms);
    }
    input.reset();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_EQ(packets[1], message);
}
} // namespace
