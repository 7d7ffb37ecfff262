#include "midi/VirtualService.h"

#include "Common/crashreport/SignalStack.h"
#include "midi/StatusBytes.h"

#include <algorithm>

namespace MIDI
{
class VirtualService::VirtualClient final : public Client
{
public:
    explicit VirtualClient(std::shared_ptr<VirtualService> service) : m_service(std::move(service))
    {
    }

    std::vector<Endpoint> Sources() override { return m_service->List(true); }
    std::vector<Endpoint> Destinations() override { return m_service->List(false); }
    std::unique_ptr<InputPort> ConnectInput(const std::string& portName, const Endpoint& source,
                                            PacketHandler handler) override
    {
        return m_service->ConnectInput(portName, source, std::move(handler));
    }
    std::unique_ptr<OutputPort> ConnectOutput(const std::string& portName,
                                              const Endpoint& destination) override
    {
        return m_service->ConnectOutput(portName, destination);
    }
    EndpointState State(const Endpoint& endpoint) override { return m_service->StateOf(endpoint); }

private:
    std::shared_ptr<VirtualService> m_service;
};

class VirtualService::VirtualInputPort final : public InputPort
{
public:
    VirtualInputPort(std::shared_ptr<VirtualService> service, int port)
        : m_service(std::move(service)), m_port(port)
    {
    }
    ~VirtualInputPort() override { m_service->CloseInput(m_port); }

private:
    std::shared_ptr<VirtualService> m_service;
    int m_port;
};

class VirtualService::VirtualOutputPort final : public OutputPort
{
public:
    VirtualOutputPort(std::shared_ptr<VirtualService> service, int port)
        : m_service(std::move(service)), m_port(port)
    {
    }
    ~VirtualOutputPort() override { m_service->CloseOutput(m_port); }

    bool Send(const std::uint8_t* bytes, std::size_t length) override
    {
        return m_service->Send(m_port, bytes, length);
    }
    bool SendSysex(std::vector<std::uint8_t> bytes, SendCompletion done) override
    {
        return m_service->SendSysex(m_port, std::move(bytes), std::move(done));
    }
    void CutSysex() override { m_service->CutSysex(m_port); }

private:
    std::shared_ptr<VirtualService> m_service;
    int m_port;
};

VirtualService::VirtualService() : m_worker(ThreadWithSignalStack([this] { Run(); })) {}

VirtualService::~VirtualService()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

VirtualService::DeviceId VirtualService::AddDevice(const std::string& name)
{
    DeviceSetup setup;
    setup.portName = name;
    return AddDevice(setup);
}

VirtualService::DeviceId VirtualService::AddDevice(const DeviceSetup& setup)
{
    std::lock_guard lock(m_mutex);
    const DeviceId id = m_nextDevice++;
    m_devices[id].setup = setup;
    return id;
}

void VirtualService::RemoveDevice(DeviceId device)
{
    std::lock_guard lock(m_mutex);
    DeviceFor(device).present = false;
}

void VirtualService::SetClientFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    m_clientFails = fails;
}

void VirtualService::SetInputFails(DeviceId device, bool fails)
{
    std::lock_guard lock(m_mutex);
    DeviceFor(device).inputFails = fails;
}

void VirtualService::SetOutputFails(DeviceId device, bool fails)
{
    std::lock_guard lock(m_mutex);
    DeviceFor(device).outputFails = fails;
}

void VirtualService::Inject(DeviceId device, std::vector<std::uint8_t> packet, std::uint64_t time)
{
    Task task;
    task.kind = Task::Kind::Deliver;
    task.source = device;
    task.bytes = std::move(packet);
    task.time = time;
    std::lock_guard lock(m_mutex);
    DeviceFor(device);
    Schedule(Clock::now(), std::move(task));
}

void VirtualService::InjectSplit(DeviceId device, const std::vector<std::uint8_t>& bytes,
                                 std::size_t packetSize)
{
    packetSize = std::max<std::size_t>(packetSize, 1);
    for (std::size_t start = 0; start < bytes.size(); start += packetSize)
    {
        const std::size_t end = std::min(bytes.size(), start + packetSize);
        Inject(device, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                                 bytes.begin() + static_cast<std::ptrdiff_t>(end)));
    }
}

bool VirtualService::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_tasks.empty() && m_running == 0; });
}

std::vector<std::uint8_t> VirtualService::Sent(DeviceId device) const
{
    std::lock_guard lock(m_mutex);
    return DeviceFor(device).sent;
}

std::vector<std::uint8_t> VirtualService::Received(DeviceId device) const
{
    std::lock_guard lock(m_mutex);
    return DeviceFor(device).received;
}

void VirtualService::SetSendObserver(SendObserver observer)
{
    std::unique_lock lock(m_mutex);
    m_observer = std::move(observer);
    m_changed.wait(lock, [this] { return m_observing == 0; });
}

void VirtualService::SetCompletion(DeviceId device, Completion mode, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    Device& entry = DeviceFor(device);
    entry.completion = mode;
    entry.delay = delay;
}

int VirtualService::SendsInFlight(DeviceId device) const
{
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& [port, entry] : m_outputs)
    {
        if (entry.destination == device)
            count += entry.outstanding;
    }
    return count;
}

void VirtualService::CompletePending(DeviceId device, bool delivered)
{
    std::unique_lock lock(m_mutex);
    std::vector<TaskKey> scheduled;
    for (auto& [port, entry] : m_outputs)
    {
        if (entry.destination != device)
            continue;
        for (Task& task : entry.held)
        {
            task.delivered = delivered;
            scheduled.push_back(Schedule(Clock::now(), std::move(task)));
        }
        entry.held.clear();
    }
    if (OnWorker())
        return;
    m_changed.wait(lock, [this, &scheduled] {
        return m_running == 0 && std::none_of(scheduled.begin(), scheduled.end(),
                                              [this](const TaskKey& key) { return m_tasks.count(key) > 0; });
    });
}

int VirtualService::ConnectedInputs(DeviceId device) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_inputs.begin(), m_inputs.end(), [device](const auto& input) {
        return input.second.source == device && !input.second.closing;
    }));
}

int VirtualService::ConnectedOutputs(DeviceId device) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_outputs.begin(), m_outputs.end(),
                                          [device](const auto& output) {
                                              return output.second.destination == device;
                                          }));
}

std::string VirtualService::ClientName() const
{
    std::lock_guard lock(m_mutex);
    return m_clientName;
}

std::vector<std::string> VirtualService::PortNames() const
{
    std::lock_guard lock(m_mutex);
    return m_portNames;
}

std::shared_ptr<Client> VirtualService::CreateClient(const std::string& name)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_clientFails)
            throw ServiceError("virtual MIDI service: client \"" + name + "\" refused");
        m_clientName = name;
    }
    return std::make_shared<VirtualClient>(shared_from_this());
}

std::vector<Endpoint> VirtualService::List(bool sources) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Endpoint> result;
    for (const auto& [id, device] : m_devices)
    {
        if (!device.present || !(sources ? device.setup.source : device.setup.destination))
            continue;
        Endpoint endpoint;
        endpoint.name = device.setup.portName;
        endpoint.deviceName = device.setup.deviceName;
        endpoint.model = device.setup.model;
        endpoint.address = static_cast<std::uint64_t>(id);
        result.push_back(std::move(endpoint));
    }
    return result;
}

EndpointState VirtualService::StateOf(const Endpoint& endpoint) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(static_cast<DeviceId>(endpoint.address));
    if (it == m_devices.end())
        return {};
    EndpointState state;
    state.uniqueID = it->first;
    state.deviceID = it->second.setup.deviceName ? it->first : 0;
    state.online = it->second.present;
    return state;
}

std::unique_ptr<InputPort> VirtualService::ConnectInput(const std::string& portName,
                                                        const Endpoint& source,
                                                        PacketHandler handler)
{
    std::lock_guard lock(m_mutex);
    const auto device = m_devices.find(static_cast<DeviceId>(source.address));
    if (device == m_devices.end() || !device->second.present || !device->second.setup.source)
        throw ServiceError("virtual MIDI service: connect input: no such source");
    if (device->second.inputFails)
        throw ServiceError("virtual MIDI service: create input port: refused");
    const int port = m_nextPort++;
    InputEntry& entry = m_inputs[port];
    entry.source = device->first;
    entry.handler = std::make_shared<PacketHandler>(std::move(handler));
    m_portNames.push_back(portName);
    return std::make_unique<VirtualInputPort>(shared_from_this(), port);
}

std::unique_ptr<OutputPort> VirtualService::ConnectOutput(const std::string& portName,
                                                          const Endpoint& destination)
{
    std::lock_guard lock(m_mutex);
    const auto device = m_devices.find(static_cast<DeviceId>(destination.address));
    if (device == m_devices.end() || !device->second.present || !device->second.setup.destination)
        throw ServiceError("virtual MIDI service: connect output: no such destination");
    if (device->second.outputFails)
        throw ServiceError("virtual MIDI service: create output port: refused");
    const int port = m_nextPort++;
    m_outputs[port].destination = device->first;
    m_portNames.push_back(portName);
    return std::make_unique<VirtualOutputPort>(shared_from_this(), port);
}

void VirtualService::CloseInput(int port)
{
    std::unique_lock lock(m_mutex);
    InputEntry& entry = m_inputs.at(port);
    entry.closing = true;
    if (!OnWorker())
        m_changed.wait(lock, [&entry] { return entry.busy == 0; });
    m_inputs.erase(port);
}

void VirtualService::CloseOutput(int port)
{
    std::unique_lock lock(m_mutex);
    CutSends(port);
    AwaitCompletions(lock, port);
    m_outputs.erase(port);
}

void VirtualService::CutSysex(int port)
{
    std::unique_lock lock(m_mutex);
    CutSends(port);
    AwaitCompletions(lock, port);
}

void VirtualService::CutSends(int port)
{
    OutputEntry& entry = m_outputs.at(port);
    const Clock::time_point now = Clock::now();
    std::vector<Task> ending;
    for (auto it = m_tasks.begin(); it != m_tasks.end();)
    {
        if (it->second.kind != Task::Kind::Complete || it->second.port != port)
        {
            ++it;
            continue;
        }
        Task task = std::move(it->second);
        const Clock::time_point due = it->first.first;
        it = m_tasks.erase(it);
        // Due already: the device has it all, whether or not the worker has
        // said so yet.
        if (task.delivered && now < due)
        {
            const double share = std::chrono::duration<double>(now - task.start) /
                                 std::chrono::duration<double>(due - task.start);
            const auto taken = static_cast<std::size_t>(share * static_cast<double>(task.bytes.size()));
            task.bytes.resize(std::min(taken, task.bytes.size() - 1));
            if (!task.bytes.empty())
                task.bytes.push_back(kSysexEnd);
            task.cut = true;
        }
        ending.push_back(std::move(task));
    }
    // Held back: the device has taken none of them.
    for (Task& task : entry.held)
    {
        task.bytes.clear();
        task.cut = true;
        ending.push_back(std::move(task));
    }
    entry.held.clear();
    for (Task& task : ending)
        Schedule(now, std::move(task));
}

void VirtualService::AwaitCompletions(std::unique_lock<std::mutex>& lock, int port)
{
    const OutputEntry& entry = m_outputs.at(port);
    if (!OnWorker())
        m_changed.wait(lock, [&entry] { return entry.outstanding == 0; });
}

bool VirtualService::Observe(int port, const std::uint8_t* bytes, std::size_t length, bool sysex)
{
    std::unique_lock lock(m_mutex);
    const DeviceId destination = m_outputs.at(port).destination;
    const Device& device = DeviceFor(destination);
    if (!device.present || (sysex && device.completion == Completion::Refuse))
        return false;
    if (sysex)
        return true; // observed once the device has all of it
    return AskObserver(lock, destination, bytes, length);
}

bool VirtualService::AskObserver(std::unique_lock<std::mutex>& lock, DeviceId device, const std::uint8_t* bytes,
                                 std::size_t length)
{
    if (!m_observer)
        return true;
    const SendObserver observer = m_observer;
    ++m_observing;
    lock.unlock();
    const bool taken = observer(device, bytes, length);
    lock.lock();
    --m_observing;
    m_changed.notify_all();
    return taken;
}

bool VirtualService::Send(int port, const std::uint8_t* bytes, std::size_t length)
{
    // Ports are used by one thread: nothing closes this one in between.
    if (!Observe(port, bytes, length, false))
        return false;
    std::lock_guard lock(m_mutex);
    Device& device = DeviceFor(m_outputs.at(port).destination);
    device.sent.insert(device.sent.end(), bytes, bytes + length);
    device.received.insert(device.received.end(), bytes, bytes + length);
    return true;
}

bool VirtualService::SendSysex(int port, std::vector<std::uint8_t> bytes, SendCompletion done)
{
    if (!Observe(port, bytes.data(), bytes.size(), true))
        return false;
    std::lock_guard lock(m_mutex);
    OutputEntry& entry = m_outputs.at(port);
    Device& device = DeviceFor(entry.destination);
    device.sent.insert(device.sent.end(), bytes.begin(), bytes.end());
    ++entry.outstanding;
    Task completion = Task::Completing(port, std::move(bytes), std::move(done), Clock::now());
    if (device.completion == Completion::Manual || device.completion == Completion::Never)
    {
        entry.held.push_back(std::move(completion));
    }
    else
    {
        const auto delay =
            device.completion == Completion::Delayed ? device.delay : std::chrono::milliseconds(0);
        Schedule(Clock::now() + delay, std::move(completion));
    }
    return true;
}

bool VirtualService::Delivered(std::unique_lock<std::mutex>& lock, const Task& task)
{
    const auto output = m_outputs.find(task.port);
    if (output == m_outputs.end())
        return false;
    const DeviceId destination = output->second.destination;
    if (!DeviceFor(destination).present)
        return false; // unplugged on the way
    if (task.cut)
    {
        if (!task.bytes.empty())
            Take(lock, destination, task.bytes.data(), task.bytes.size());
        return false;
    }
    return task.delivered && Take(lock, destination, task.bytes.data(), task.bytes.size());
}

bool VirtualService::Take(std::unique_lock<std::mutex>& lock, DeviceId device, const std::uint8_t* bytes,
                          std::size_t length)
{
    if (!AskObserver(lock, device, bytes, length))
        return false;
    std::vector<std::uint8_t>& received = DeviceFor(device).received;
    received.insert(received.end(), bytes, bytes + length);
    return true;
}

VirtualService::Device& VirtualService::DeviceFor(DeviceId device)
{
    const auto it = m_devices.find(device);
    if (it == m_devices.end())
        throw std::out_of_range("virtual MIDI service: no device " + std::to_string(device));
    return it->second;
}

const VirtualService::Device& VirtualService::DeviceFor(DeviceId device) const
{
    return const_cast<VirtualService*>(this)->DeviceFor(device);
}

VirtualService::TaskKey VirtualService::Schedule(Clock::time_point due, Task task)
{
    const TaskKey key(due, m_taskSequence++);
    m_tasks.emplace(key, std::move(task));
    m_wake.notify_all();
    return key;
}

bool VirtualService::OnWorker() const
{
    return std::this_thread::get_id() == m_worker.get_id();
}

void VirtualService::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop)
    {
        if (m_tasks.empty())
        {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_tasks.begin();
        if (first->first.first > Clock::now())
        {
            // A copy: the wait reads the time again after waking, when the
            // task may already be gone.
            const auto due = first->first.first;
            m_wake.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second);
        m_tasks.erase(first);
        ++m_running;
        RunTask(lock, task);
        --m_running;
        m_changed.notify_all();
    }
}

void VirtualService::RunTask(std::unique_lock<std::mutex>& lock, Task& task)
{
    if (task.kind == Task::Kind::Complete)
    {
        const bool delivered = Delivered(lock, task);
        lock.unlock();
        task.done(delivered);
        task.done = nullptr;
        lock.lock();
        if (const auto output = m_outputs.find(task.port); output != m_outputs.end())
            --output->second.outstanding;
        return;
    }

    // Every connected port gets the packet; a port that is closing is
    // skipped, and one being delivered to is not closed until it returns.
    std::vector<std::pair<int, std::shared_ptr<PacketHandler>>> targets;
    for (auto& [port, entry] : m_inputs)
    {
        if (entry.source == task.source && !entry.closing)
        {
            ++entry.busy;
            targets.emplace_back(port, entry.handler);
        }
    }
    lock.unlock();
    for (const auto& [port, handler] : targets)
        (*handler)(task.bytes.data(), task.bytes.size(), task.time);
    lock.lock();
    for (const auto& [port, handler] : targets)
    {
        if (const auto input = m_inputs.find(port); input != m_inputs.end())
            --input->second.busy;
    }
}
} // namespace MIDI
