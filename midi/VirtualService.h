#pragma once

#include "midi/Service.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace MIDI
{
// An in-process MIDI service whose devices a test (or the folder devices of
// TESSEL_MIDI=virtual:FOLDER) scripts. Injected packets reach the connected
// input ports, and completions of System Exclusive sends are reported, on a
// thread of the service's own.
//
// Use from a test (include "midi/MIDIClient.h", "midi/MIDIManagerTesting.h"):
//
//     MIDIManager::ResetForTesting();                       // a fresh manager
//     auto midi = std::make_shared<MIDI::VirtualService>();
//     const auto tessel = midi->AddDevice("Tessel");        // listed as "Tessel"
//     MIDI::SetService(midi);                               // before Initialise
//     MIDIManager::Initialise(false);                       // input 0, output 1
//     MIDIManager::SelectInput(0);
//     MIDIManager::SelectOutput(1);
//     midi->Inject(tessel, {0x90, 0x3C, 0x64});             // as from the device
//     midi->InjectSplit(tessel, dumpBytes, 256);            // in 256-byte packets
//     midi->WaitIdle();                                     // all delivered
//     MIDIManager::Tick();                                  // reaches the listeners
//     midi->Sent(tessel);                                   // every byte sent to it
//     midi->SetCompletion(tessel, MIDI::VirtualService::Completion::Manual);
//     midi->CompletePending(tessel);                        // the send completes
//     midi->Received(tessel);                               // what the device took
//
// and afterwards MIDIManager::ResetForTesting() and MIDI::SetService(nullptr).
// Completion is Immediate unless set. Sent bytes are logged when a port
// accepts them, whatever the completion mode; a device unplugged before a
// send completes did not get it (the send completes undelivered).
//
// A System Exclusive send cut short (the port's CutSysex, or its closing)
// leaves the device what it had taken of the message by then, ended by F7,
// and nothing more of it: a Delayed device takes the bytes evenly over its
// delay, so it has the share of the message that the share of the delay
// gone by gives (none at the start, and then no F7 either); a device in
// Manual or Never mode has taken none until the test completes the send;
// an Immediate one, and one whose delay is over, has it all, and that send
// completes as delivered. Must be made with std::make_shared.
class VirtualService final : public Service, public std::enable_shared_from_this<VirtualService>
{
public:
    using DeviceId = int;
    using Clock = std::chrono::steady_clock;

    // How the System Exclusive sends to a device complete.
    enum class Completion
    {
        Immediate, // at once, from the service's thread
        Delayed,   // after the device's delay
        Manual,    // when the test calls CompletePending
        Never,     // only by a cut or the port's closing (cancelled)
        Refuse,    // the send is refused
    };

    struct DeviceSetup
    {
        std::optional<std::string> portName; // absent: a name that cannot be read
        std::optional<std::string> deviceName; // absent: a port without a device
        std::optional<std::string> model;
        bool source = true;
        bool destination = true;
    };

    // Called, outside the service's lock, with the bytes a device gets: short
    // messages before the send is accepted, a System Exclusive message once
    // the device has taken all of it, and of one cut short the part it had
    // taken with F7 after it. False says the device could not take them: a
    // short message is refused (and not logged), a System Exclusive message
    // completes undelivered (one cut short does anyway).
    using SendObserver = std::function<bool(DeviceId, const std::uint8_t*, std::size_t)>;

    VirtualService();
    ~VirtualService() override;
    VirtualService(const VirtualService&) = delete;
    VirtualService& operator=(const VirtualService&) = delete;

    // The device list: changes show in the next snapshot of the MIDI client.
    // A port without a device named `name`, both a source and a destination.
    DeviceId AddDevice(const std::string& name);
    DeviceId AddDevice(const DeviceSetup& setup);
    // Unplugs the device: no longer listed, no new connection, open ports
    // offline, sends to it refused.
    void RemoveDevice(DeviceId device);

    // Forced failures.
    void SetClientFails(bool fails);
    void SetInputFails(DeviceId device, bool fails);
    void SetOutputFails(DeviceId device, bool fails);

    // Received data: one packet as from the device, delivered in order on the
    // service's thread to every input port connected to it (time 0: none).
    void Inject(DeviceId device, std::vector<std::uint8_t> packet, std::uint64_t time = 0);
    // The bytes in packets of at most packetSize bytes.
    void InjectSplit(DeviceId device, const std::vector<std::uint8_t>& bytes,
                     std::size_t packetSize);
    // Waits until every injected packet is delivered and every scheduled
    // completion has run; false on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Sent data: every byte the ports accepted for the device, in order.
    std::vector<std::uint8_t> Sent(DeviceId device) const;
    // What the device took, in order: the bytes the observer was given and
    // took (all of them without an observer).
    std::vector<std::uint8_t> Received(DeviceId device) const;
    // Returns once no call of the observer it replaces is running.
    void SetSendObserver(SendObserver observer);

    void SetCompletion(DeviceId device, Completion mode,
                       std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Sends accepted and not yet completed.
    int SendsInFlight(DeviceId device) const;
    // Completes the device's sends held in Manual or Never mode: delivered,
    // or as a device that did not get them whole. Returns once their
    // completions have run (at once when called from one).
    void CompletePending(DeviceId device, bool delivered = true);

    int ConnectedInputs(DeviceId device) const;
    int ConnectedOutputs(DeviceId device) const;
    std::string ClientName() const;
    // Names of the ports made, in order.
    std::vector<std::string> PortNames() const;

    std::shared_ptr<Client> CreateClient(const std::string& name) override;

private:
    class VirtualClient;
    class VirtualInputPort;
    class VirtualOutputPort;

    struct Device
    {
        DeviceSetup setup;
        bool present = true;
        bool inputFails = false;
        bool outputFails = false;
        Completion completion = Completion::Immediate;
        std::chrono::milliseconds delay{0};
        std::vector<std::uint8_t> sent;
        std::vector<std::uint8_t> received;
    };

    struct InputEntry
    {
        DeviceId source = 0;
        std::shared_ptr<PacketHandler> handler;
        bool closing = false;
        int busy = 0; // deliveries running
    };

    struct Task
    {
        enum class Kind
        {
            Deliver,
            Complete
        };
        Kind kind = Kind::Deliver;
        DeviceId source = 0;
        std::vector<std::uint8_t> bytes;
        std::uint64_t time = 0;
        int port = 0;
        SendCompletion done;
        bool delivered = true;
        // A send cut short: bytes are what the device had taken of it, with
        // F7 after them (none when it had taken nothing).
        bool cut = false;
        // When the device began to take the message.
        Clock::time_point start;

        // The completion of a System Exclusive send of these bytes from the
        // port.
        static Task Completing(int port, std::vector<std::uint8_t> bytes, SendCompletion done,
                               Clock::time_point start)
        {
            Task task;
            task.kind = Kind::Complete;
            task.port = port;
            task.bytes = std::move(bytes);
            task.done = std::move(done);
            task.start = start;
            return task;
        }
    };

    struct OutputEntry
    {
        DeviceId destination = 0;
        int outstanding = 0; // accepted, completion not yet run
        std::vector<Task> held; // completions held back (Manual, Never)
    };
    using TaskKey = std::pair<Clock::time_point, std::uint64_t>;

    std::vector<Endpoint> List(bool sources) const;
    EndpointState StateOf(const Endpoint& endpoint) const;
    std::unique_ptr<InputPort> ConnectInput(const std::string& portName, const Endpoint& source,
                                            PacketHandler handler);
    std::unique_ptr<OutputPort> ConnectOutput(const std::string& portName,
                                              const Endpoint& destination);
    void CloseInput(int port);
    void CloseOutput(int port);
    void CutSysex(int port);
    // Every send of the port still in flight completes now, as the device
    // had it by then (lock held).
    void CutSends(int port);
    // Waits until no completion of the port's sends runs or is to come.
    void AwaitCompletions(std::unique_lock<std::mutex>& lock, int port);
    bool Send(int port, const std::uint8_t* bytes, std::size_t length);
    bool SendSysex(int port, std::vector<std::uint8_t> bytes, SendCompletion done);
    // Whether the send may go to the port's device; for a short message
    // the observer's answer when it has one.
    bool Observe(int port, const std::uint8_t* bytes, std::size_t length, bool sysex);
    // The observer's answer (true without one), called outside the lock.
    bool AskObserver(std::unique_lock<std::mutex>& lock, DeviceId device, const std::uint8_t* bytes,
                     std::size_t length);
    // Whether the device got the whole message of a completing send.
    bool Delivered(std::unique_lock<std::mutex>& lock, const Task& task);
    // Whether the device takes the bytes: the observer's answer, logged as
    // received when it takes them.
    bool Take(std::unique_lock<std::mutex>& lock, DeviceId device, const std::uint8_t* bytes, std::size_t length);

    Device& DeviceFor(DeviceId device); // lock held; throws for an unknown id
    const Device& DeviceFor(DeviceId device) const;
    TaskKey Schedule(Clock::time_point due, Task task); // lock held
    void Run();
    void RunTask(std::unique_lock<std::mutex>& lock, Task& task);
    bool OnWorker() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;    // the worker: a task or the stop
    std::condition_variable m_changed; // waiters: a task or a delivery ended
    std::map<DeviceId, Device> m_devices;
    std::map<int, InputEntry> m_inputs;
    std::map<int, OutputEntry> m_outputs;
    std::map<TaskKey, Task> m_tasks;
    std::uint64_t m_taskSequence = 0;
    int m_running = 0;
    DeviceId m_nextDevice = 1;
    int m_nextPort = 1;
    bool m_clientFails = false;
    std::string m_clientName;
    std::vector<std::string> m_portNames;
    SendObserver m_observer;
    int m_observing = 0; // calls of the observer running
    bool m_stop = false;
    std::thread m_worker;
};
} // namespace MIDI
