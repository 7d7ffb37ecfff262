#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <wx/string.h>

class CSysExStream;

// Receives each incoming short MIDI message.
class IMessageListener
{
public:
    virtual ~IMessageListener() = default;
    virtual void OnMessage(int status, int data1, int data2) = 0;
};

// Receives what the device sends for a listen: each message belongs to the
// listen its F0 came in, however late its F7 comes.
class ISysExListener
{
public:
    virtual ~ISysExListener() = default;
    // The listen's message arrived whole; the listen has ended with it
    // (ContinueListening, from inside the call, goes on with it).
    virtual void OnCompleteSysEx(const CSysExStream& stream) = 0;
    // A message of the running listen ended before its F7: another status
    // byte or a new F0 came first, or it grew longer than any message is
    // read. received: what had come of it. The listen goes on.
    virtual void OnInterruptedSysEx(const CSysExStream& received) = 0;
    // A message that began in a listen of this listener that has since
    // ended (it was stopped, a send or another listen took its place, or it
    // ended with the message it delivered) arrived whole, or interrupted
    // with what had come of it. Told for as long as the listener is not
    // released, whatever it does meanwhile.
    virtual void OnSysExAfterListen(const CSysExStream& message, bool interrupted) = 0;
};

// Progress and outcome of a send or a listen.
class IProgressListener
{
public:
    virtual ~IProgressListener() = default;
    virtual void OnUpdate() = 0;
    virtual void OnIdle() = 0;
    virtual void OnSuccess() = 0;
    virtual void OnFailure() = 0;
};

// The four status-bar texts of one short message: kind, channel, data 1, data 2.
struct CMIDIMessageString
{
    wxString Kind;
    wxString Channel;
    wxString Data1;
    wxString Data2;
};

CMIDIMessageString DescribeMIDIMessage(int status, int data1, int data2);

// What a message handed over for sending is, in the person's words: its
// kind, said of one and of more ("template", "templates"), and which one it
// is ("template \"Piano\"", "bank entry 3").
struct CSendLabel
{
    wxString kind = "message";
    wxString kinds = "messages";
    wxString name = "a message";
};

enum eMIDIManagerState : int
{
    kMIDIManagerNotInitialised = 0,
    kMIDIManagerPortsClosed = 1,
    kMIDIManagerSending = 2,
    kMIDIManagerListening = 3,
    kMIDIManagerIdle = 4,
};

// The editor's single point of contact with MIDI: one input, one output, and
// a state machine advanced by Tick on every idle pass of the main thread.
namespace MIDIManager
{
bool Initialise(bool openOnDemand);
void Shutdown();
eMIDIManagerState GetState();

void CountDevices();
int GetDeviceCount();
bool IsInputDevice(int index);
wxString GetDeviceName(int index);
bool AnyDeviceNameContains(const wxString& text);

bool SelectInput(int index);
bool SelectOutput(int index);
bool SelectInputContaining(const wxString& text);
bool SelectOutputContaining(const wxString& text);
bool SelectFirstInput();
bool SelectFirstOutput();
bool OpenInput();
bool OpenOutput();
bool OpenPorts();
void ClosePorts();
void RequestOpen();
void RequestClose();

// The selected device indices (-1: none).
int GetInputIndex();
int GetOutputIndex();

// Hands a message over; it goes out once the device has every one handed
// over before it, whatever is asked of the manager meanwhile, and no tick
// waits for the device. Its listener hears OnUpdate as it is written, then
// OnSuccess once the device has all of it, or OnFailure when the output
// refuses it, the device goes or the device takes too long over it. Ends a
// listen. False when no output is open. label says what it is to the person.
bool StartSending(const std::vector<unsigned char>& bytes, IProgressListener* listener,
                  const CSendLabel& label = CSendLabel());
// The messages handed over that have not reached the device yet: the one
// going out first, then the others in the order they go.
std::vector<CSendLabel> GetSendsUnderWay();
// The program ends without waiting for the device: every message handed
// over is dropped, the one going out cut short at once (a device that got
// part of it gets F7 after that part), and none is reported. Returns those
// that the device did not get whole, in order: the one going out only when
// it was cut, not when the device had all of it before the cut.
std::vector<CSendLabel> DropSends();
// Hears how each message handed over ended, after its listener did (heard:
// a listener was there; false once the listener was released). Returns the
// observer it replaces, so that a passing one can hand on to it.
using SendEndObserver = std::function<void(const CSendLabel& label, bool delivered, bool heard)>;
SendEndObserver SetSendEndObserver(SendEndObserver observer);
// Listens for one message: one whose F0 comes from now on, never one the
// device began before. While sends wait, the listen takes messages once
// they are out. Ends the listen that ran before. False when no input is
// open.
bool StartListening(ISysExListener* sysexListener, IProgressListener* progressListener);
// From inside OnCompleteSysEx: the listen that delivered goes on, and a
// message the device began meanwhile is its next. Elsewhere, or for
// another listener, as StartListening.
bool ContinueListening(ISysExListener* sysexListener, IProgressListener* progressListener);
// Ends a listen, running or waiting; sends handed over still go out. What
// the device began sending for it reaches its listener through
// OnSysExAfterListen; a later listen gets only what begins after it.
void StopListening();
// What the device has sent whole for this listener's listens (the running
// or waiting one and those that have ended) that no tick has handed it yet,
// oldest first. They are the caller's from now on, and the running or
// waiting listen ends when some were its own. A program that ends takes
// them so that none is lost.
std::vector<CSysExStream> TakeReceived(const ISysExListener* listener);
// How many messages the device has sent whole for this listener's listens
// that no tick has handed it yet.
int CountReceived(const ISysExListener* listener);
// A message the device is still sending for one of this listener's
// listens (running, waiting or ended): how many of its bytes have come.
std::optional<std::size_t> ArrivingFor(const ISysExListener* listener);
// A listen runs or waits for sends to go out.
bool IsListening();
// Whether the manager listens for this listener now.
bool IsListeningFor(const ISysExListener* listener);
// A listener that goes away: the manager calls it no more. A listen for it
// ends, and what the device sends for its listens is dropped; a message
// already handed over for sending still goes out, and how it ends reaches
// the send-end observer alone.
void ReleaseListeners(const ISysExListener* sysexListener, const IProgressListener* progressListener);

bool AddMessageListener(IMessageListener* listener);
bool RemoveMessageListener(IMessageListener* listener);

bool Tick();

// Whether a tick has work: a send or a listen under way, a message waiting
// at the input or for a listener, or a request to open or close the ports. Without work the
// caller may stop ticking until the arrival handler calls.
bool NeedsTick();
// An input is selected but could not be opened: ticks find it lost (every
// 201st tick reports it).
bool IsInputMissing();
// Called from the MIDI threads when a message arrives while nothing waited
// at the input; must be safe to call from any thread (null: nobody).
void SetArrivalHandler(void (*handler)());
} // namespace MIDIManager
