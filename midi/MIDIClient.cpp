#include "midi/MIDIClient.h"

#include "midi/AlsaService.h"
#include "midi/DeviceList.h"
#include "midi/EndpointName.h"
#include "midi/MidiInput.h"
#include "midi/MidiOutput.h"
#include "midi/ServiceLog.h"
#include "midi/VirtualFolderService.h"

#include <cstdlib>
#include <vector>

namespace MIDI
{
namespace
{
// Main thread only.
struct ClientState
{
    std::shared_ptr<Service> installed;
    std::shared_ptr<Service> service; // the one the client was made with
    std::shared_ptr<Client> client;
    std::unique_ptr<BrelmarkDeviceList> deviceList;
    std::vector<Endpoint> sources;
    std::vector<Endpoint> destinations;
};

ClientState& State()
{
    static ClientState state;
    return state;
}

int ExtraDevices()
{
    const auto& list = State().deviceList;
    return list ? list->NumDevices() : 0;
}

int Count(const std::vector<Endpoint>& endpoints)
{
    return static_cast<int>(endpoints.size());
}
} // namespace

void SetService(std::shared_ptr<Service> service)
{
    State().installed = std::move(service);
}

std::shared_ptr<Service> CreateDefaultService()
{
    const char* setting = std::getenv("TESSEL_MIDI");
    const std::string value = setting ? setting : "";
    if (value.empty() || value == "alsa")
        return std::make_shared<AlsaService>();
    const std::string virtualPrefix = "virtual:";
    if (value.starts_with(virtualPrefix) && value.size() > virtualPrefix.size())
        return std::make_shared<VirtualFolderService>(value.substr(virtualPrefix.size()));
    throw ServiceError("TESSEL_MIDI: unknown MIDI service \"" + value +
                       "\" (expected alsa or virtual:FOLDER)");
}

bool CreateClient(const char* name)
{
    ClientState& state = State();
    DisposeClient();
    try
    {
        state.service = state.installed ? state.installed : CreateDefaultService();
        state.client = state.service->CreateClient(name);
    }
    catch (const ServiceError& error)
    {
        ReportServiceError(error.what());
        state.client.reset();
        state.service.reset();
        return false;
    }
    SnapshotDevices();
    return true;
}

void DisposeClient()
{
    ClientState& state = State();
    state.client.reset();
    state.service.reset();
    state.sources.clear();
    state.destinations.clear();
}

std::shared_ptr<Client> CurrentClient()
{
    return State().client;
}

void CreateDeviceList()
{
    State().deviceList = std::make_unique<NullDeviceList>();
}

void DeleteDeviceList()
{
    State().deviceList.reset();
}

void SnapshotDevices()
{
    ClientState& state = State();
    state.sources.clear();
    state.destinations.clear();
    if (!state.client)
        return;
    try
    {
        state.sources = state.client->Sources();
        state.destinations = state.client->Destinations();
    }
    catch (const ServiceError& error)
    {
        ReportServiceError(error.what());
        state.sources.clear();
        state.destinations.clear();
    }
}

int GetNumInputs()
{
    return Count(State().sources) + ExtraDevices();
}

int GetNumOutputs()
{
    return Count(State().destinations) + ExtraDevices();
}

std::optional<Endpoint> GetSource(int index)
{
    const auto& sources = State().sources;
    if (index < 0 || index >= Count(sources))
        return std::nullopt;
    return sources[static_cast<std::size_t>(index)];
}

std::optional<Endpoint> GetDestination(int index)
{
    const auto& destinations = State().destinations;
    if (index < 0 || index >= Count(destinations))
        return std::nullopt;
    return destinations[static_cast<std::size_t>(index)];
}

namespace
{
std::string NameOf(int index, bool withDevice, const std::vector<Endpoint>& endpoints)
{
    if (index < 0)
        return {};
    if (index < Count(endpoints))
        return GetEndpointName(endpoints[static_cast<std::size_t>(index)], true, withDevice);
    const auto& list = State().deviceList;
    if (list && index - Count(endpoints) < list->NumDevices())
        return list->DeviceName(index - Count(endpoints));
    return {};
}
} // namespace

std::string GetInputName(int index, bool withDevice)
{
    return NameOf(index, withDevice, State().sources);
}

std::string GetOutputName(int index, bool withDevice)
{
    return NameOf(index, withDevice, State().destinations);
}

EndpointState QueryEndpointState(Client& client, const Endpoint& endpoint)
{
    try
    {
        return client.State(endpoint);
    }
    catch (const ServiceError& error)
    {
        ReportServiceError(error.what());
        return {};
    }
}

Input* CreateInput(int index)
{
    const ClientState& state = State();
    if (index < 0)
        return nullptr;
    if (index < Count(state.sources))
        return new MidiInput(index);
    const int extra = index - Count(state.sources);
    if (state.deviceList && extra < state.deviceList->NumDevices())
        return state.deviceList->CreateInput(extra);
    return nullptr;
}

Output* CreateOutput(int index)
{
    const ClientState& state = State();
    if (index < 0)
        return nullptr;
    if (index < Count(state.destinations))
        return new MidiOutput(index);
    const int extra = index - Count(state.destinations);
    if (state.deviceList && extra < state.deviceList->NumDevices())
        return state.deviceList->CreateOutput(extra);
    return nullptr;
}
} // namespace MIDI
