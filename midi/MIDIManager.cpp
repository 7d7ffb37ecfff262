// Stand-in until the MIDI service layer exists: no client, no devices.
#include "midi/MIDIManager.h"

#include <algorithm>

namespace
{
std::vector<IMessageListener*> s_messageListeners;
}

CMIDIMessageString DescribeMIDIMessage(int, int, int) { return {}; }

namespace MIDIManager
{
bool Initialise(bool) { return false; }
void Shutdown() {}
eMIDIManagerState GetState() { return kMIDIManagerNotInitialised; }
void CountDevices() {}
int GetDeviceCount() { return -1; }
bool IsInputDevice(int) { return false; }
wxString GetDeviceName(int) { return wxString(); }
bool AnyDeviceNameContains(const wxString&) { return false; }
bool SelectInput(int) { return false; }
bool SelectOutput(int) { return false; }
bool SelectInputContaining(const wxString&) { return false; }
bool SelectOutputContaining(const wxString&) { return false; }
bool SelectFirstInput() { return false; }
bool SelectFirstOutput() { return false; }
bool OpenInput() { return true; }
bool OpenOutput() { return true; }
bool OpenPorts() { return false; }
void ClosePorts() {}
void RequestOpen() {}
void RequestClose() {}
bool StartSending(const std::vector<unsigned char>&, IProgressListener*) { return false; }
bool StartListening(ISysExListener*, IProgressListener*) { return false; }
void StopListening() {}
bool IsListening() { return false; }
bool AddMessageListener(IMessageListener* listener)
{
    s_messageListeners.push_back(listener);
    return true;
}
bool RemoveMessageListener(IMessageListener* listener)
{
    auto it = std::find(s_messageListeners.begin(), s_messageListeners.end(), listener);
    if (it == s_messageListeners.end())
        return false;
    s_messageListeners.erase(it);
    return true;
}
bool Tick() { return true; }
} // namespace MIDIManager
