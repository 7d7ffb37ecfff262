// The editor's main loop while a device floods it over the virtual MIDI
// backend: 10 MB of random bytes (cut into packets as the folder devices
// cut what they read), and 100,000 short messages one packet each. Reports
// the longest time the main loop took to answer a call posted from another
// thread every 5 ms during the flood, and how many idle passes the flood
// took until the editor was idle again. Runs the real application object
// on the current display:
//   xvfb-run -a build/release/bench/bench_midi_flood
#include "bench/RunningEditor.h"
#include "midi/PacketFramer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = CRunningEditor::Clock;
using Bytes = std::vector<std::uint8_t>;

CRunningEditor* s_editor = nullptr;

// Asks the main loop to answer every 5 ms and keeps the longest wait.
class CProbe
{
public:
    explicit CProbe(wxEvtHandler& loop) : m_loop(loop), m_thread([this] { Run(); }) {}
    ~CProbe()
    {
        m_stop = true;
        m_thread.join();
    }
    double LongestMilliseconds() const { return m_longest.load() / 1000.0; }
    long Answers() const { return m_answers.load(); }

private:
    void Run()
    {
        while (!m_stop)
        {
            // Shared: a call still pending when the loop ends may run later.
            auto answered = std::make_shared<std::atomic<bool>>(false);
            const Clock::time_point asked = Clock::now();
            m_loop.CallAfter([answered] { *answered = true; });
            while (!*answered && !m_stop)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!*answered)
                return;
            const long waited =
                static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count());
            m_longest = std::max(m_longest.load(), waited);
            ++m_answers;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    wxEvtHandler& m_loop;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_longest{0};
    std::atomic<long> m_answers{0};
    std::thread m_thread;
};

// Sends the packets from a thread of its own while the main loop runs, then
// runs the loop on until everything arrived and the editor is idle again.
void Flood(benchmark::State& state, const std::vector<Bytes>& packets)
{
    CRunningEditor& editor = *s_editor;
    for (auto _ : state)
    {
        editor.RunFor(std::chrono::milliseconds(500));
        const long passesBefore = editor.Editor().Passes;
        std::atomic<bool> sent{false};
        double longest = 0;
        long answers = 0;
        const Clock::time_point start = Clock::now();
        {
            CProbe probe(editor.Editor());
            std::thread device([&] {
                for (const Bytes& packet : packets)
                    editor.Midi().Inject(editor.Device(), packet);
                sent = true;
            });
            editor.RunUntil(
                [&] {
                    return sent && editor.Midi().WaitIdle(std::chrono::milliseconds(0)) &&
                           !editor.Editor().NeedsIdlePasses();
                },
                std::chrono::milliseconds(10));
            device.join();
            longest = probe.LongestMilliseconds();
            answers = probe.Answers();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["longest_answer_ms"] = longest;
        state.counters["answers"] = static_cast<double>(answers);
        state.counters["idle_passes"] = static_cast<double>(editor.Editor().Passes - passesBefore);
    }
}

void BM_RandomBytes10MB(benchmark::State& state)
{
    std::mt19937 random(13);
    Bytes bytes(10 * 1024 * 1024);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    std::vector<Bytes> packets;
    MIDI::PacketFramer framer;
    for (std::size_t at = 0; at < bytes.size(); at += 4096)
        framer.Feed(bytes.data() + at, std::min<std::size_t>(4096, bytes.size() - at),
                    [&packets](Bytes packet) { packets.push_back(std::move(packet)); });
    Flood(state, packets);
}
BENCHMARK(BM_RandomBytes10MB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShortMessages100k(benchmark::State& state)
{
    std::vector<Bytes> packets;
    for (int n = 0; n < 100000; ++n)
    {
        packets.push_back(n % 2 == 0 ? Bytes{static_cast<std::uint8_t>(0x90 | (n % 16)), static_cast<std::uint8_t>(n % 128), 64}
                                     : Bytes{0xB0, static_cast<std::uint8_t>(n % 120), static_cast<std::uint8_t>(n % 128)});
    }
    Flood(state, packets);
}
BENCHMARK(BM_ShortMessages100k)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunEditorBenchmarks(argc, argv, s_editor);
}
