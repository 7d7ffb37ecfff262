// Received MIDI from the MIDI thread to the main thread: how many short
// messages a second the parser and the queue carry (and how many of a burst
// the queue drops when the parser runs ahead), and how long an injected
// packet takes to reach a message listener when the main thread ticks
// without pause (the program ticks about every 20 ms, which adds to it).
#include "midi/Input.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/PacketParser.h"
#include "midi/VirtualService.h"
#include "tests/support/QueueOnlyInput.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Packets of eight note messages, parsed on a producer thread and drained
// on this one.
void ParserAndQueue(benchmark::State& state)
{
    constexpr int kPackets = 2000;
    constexpr int kMessagesPerPacket = 8;
    std::vector<std::uint8_t> packet;
    for (int i = 0; i < kMessagesPerPacket; ++i)
        packet.insert(packet.end(), {0x90, static_cast<std::uint8_t>(i), 0x64});
    auto input = MIDI::Reference<QueueOnlyInput>::Adopt(new QueueOnlyInput);

    std::int64_t carried = 0;
    for (auto _ : state)
    {
        std::atomic<bool> parsed = false;
        std::thread producer([&] {
            for (int i = 0; i < kPackets; ++i)
                MIDI::ParsePacket(*input.Get(), packet.data(), packet.size(), 1);
            parsed = true;
        });
        // The queue keeps only the newest messages when the parser runs
        // ahead: take what arrives until the parser is done and the queue
        // is empty.
        for (bool last = false; !last;)
        {
            last = parsed;
            while (input->Poll())
            {
                benchmark::DoNotOptimize(input->Pop());
                ++carried;
            }
        }
        producer.join();
    }
    state.SetItemsProcessed(carried);
    state.counters["dropped"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kPackets * kMessagesPerPacket - carried),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(ParserAndQueue)->Unit(benchmark::kMillisecond);

class CountingListener final : public IMessageListener
{
public:
    void OnMessage(int, int, int) override { ++Count; }
    int Count = 0;
};

// One note through the virtual service's thread, the parser, the queue and
// the manager's tick to a listener.
void InjectedPacketToListener(benchmark::State& state)
{
    auto midi = std::make_shared<MIDI::VirtualService>();
    const auto device = midi->AddDevice("Tessel");
    MIDI::SetService(midi);
    MIDIManager::Initialise(false);
    MIDIManager::SelectInput(0);
    CountingListener listener;
    MIDIManager::AddMessageListener(&listener);

    for (auto _ : state)
    {
        const int before = listener.Count;
        const auto start = std::chrono::steady_clock::now();
        midi->Inject(device, {0x90, 0x3C, 0x64});
        while (listener.Count == before)
            MIDIManager::Tick();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }

    MIDIManager::ResetForTesting();
    MIDI::SetService(nullptr);
}
BENCHMARK(InjectedPacketToListener)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
