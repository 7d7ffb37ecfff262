#pragma once

#include "midi/Service.h"

#include <memory>
#include <optional>
#include <string>

namespace MIDI
{
class BrelmarkDeviceList;
class Input;
class Output;

// The MIDI service that CreateClient uses. Tests install a VirtualService
// here before the MIDI manager starts; null returns to the default.
void SetService(std::shared_ptr<Service> service);
// The default: TESSEL_MIDI unset or "alsa" gives the ALSA sequencer,
// "virtual:FOLDER" the devices of FOLDER (see VirtualFolderService).
std::shared_ptr<Service> CreateDefaultService();

// The program's one MIDI client; every port is made on it.
bool CreateClient(const char* name);
void DisposeClient();
std::shared_ptr<Client> CurrentClient();

void CreateDeviceList();
void DeleteDeviceList();

// Reads the service's sources and destinations once: every index below
// refers to this snapshot, so a device plugged in or out later cannot move
// an index onto another device. CreateClient takes the first snapshot.
void SnapshotDevices();

// Inputs: the sources, then the device list's devices; outputs: the
// destinations, then the device list's devices.
int GetNumInputs();
int GetNumOutputs();
std::string GetInputName(int index, bool withDevice);
std::string GetOutputName(int index, bool withDevice);
std::optional<Endpoint> GetSource(int index);
std::optional<Endpoint> GetDestination(int index);

// The handles and online state of a listed endpoint; one whose state cannot
// be read is offline with handles 0.
EndpointState QueryEndpointState(Client& client, const Endpoint& endpoint);

// New port objects with one reference, or null; may throw OstrelError.
Input* CreateInput(int index);
Output* CreateOutput(int index);
} // namespace MIDI
