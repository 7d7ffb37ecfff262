#include "midi/MIDIManager.h"

#include "Common/model/SysExStream.h"
#include "midi/Input.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/OstrelError.h"
#include "midi/Output.h"
#include "midi/ServiceLog.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace
{
// Every 201st idle tick checks that the selected input still exists.
constexpr int kLostInputCheckTicks = 200;
// Short messages handed to the listeners in one tick: far more than a MIDI
// cable carries in 20 ms, few enough that a flood leaves the window
// responsive. The rest wait for the next tick, and the input's queue keeps
// only the newest.
constexpr int kMaxMessagesPerTick = 256;
constexpr char kClientName[] = "BrelmarkEditor";
// Listens that have ended whose listeners still hear what began in them:
// the newest. A message of an older one would have waited at the input
// behind as many ended listens, which no tick lets happen.
constexpr std::size_t kMaxEndedListens = 64;
// System Exclusive messages taken from the input that wait for a listen
// (one behind sends, or one being handed its message): as many as the
// input holds; the rest wait at the input.
constexpr std::size_t kMaxArrived = MIDI::Input::kMaxQueuedSysex;
// How long a device may take over one message before the manager takes it
// that the message will never arrive: a message of 4352 bytes takes 1.4 s
// at the MIDI rate, and a slow device several times that.
constexpr std::chrono::milliseconds kDefaultSendTimeLimit{20000};

using Clock = std::chrono::steady_clock;

// A message handed over for sending, and who hears how it went.
struct PendingSend
{
    std::vector<unsigned char> bytes;
    IProgressListener* listener = nullptr;
    CSendLabel label;
};

// The message the output is sending. It is reported once the device has all
// of it, or once it plainly will not get it.
struct SendInFlight
{
    // The output it went to, kept while it goes out even when another is
    // opened meanwhile.
    MIDI::Reference<MIDI::Output> output;
    IProgressListener* listener = nullptr;
    CSendLabel label;
    Clock::time_point giveUpAt;
};

// A listen: the conversation whose messages it takes (those whose F0 came
// after it began), and who hears of them.
struct Listen
{
    std::uint32_t conversation = 0;
    ISysExListener* sysexListener = nullptr;
    IProgressListener* progressListener = nullptr;
};

// A listen that has ended: what began in it is still its listener's.
struct EndedListen
{
    std::uint32_t conversation = 0;
    ISysExListener* listener = nullptr;
};

// Main thread only; the MIDI threads see the conversation through the input.
struct ManagerState
{
    eMIDIManagerState state = kMIDIManagerNotInitialised;
    bool openOnDemand = false;
    bool openRequest = false;
    bool closeRequest = false;
    int tickCounter = 0;
    MIDI::Reference<MIDI::Output> output;
    MIDI::Reference<MIDI::Input> input;
    int outputIndex = -1;
    int inputIndex = -1;
    int deviceCount = -1;
    // Sent one at a time, in the order handed over, each once the device
    // has the one before. Whatever is asked of the manager meanwhile, every
    // one goes out.
    std::deque<PendingSend> sends;
    std::optional<SendInFlight> inFlight;
    // While the output is still busy with a message given up on, the next
    // one waits for it until then.
    std::optional<Clock::time_point> busyOutputGiveUpAt;
    std::chrono::milliseconds sendTimeLimit = kDefaultSendTimeLimit;
    // What the device sends belongs to the conversation its F0 came in: a
    // new one begins at each start and end of a listen, so that a message
    // begun before a listen is never that listen's, and one that began in
    // a listen stays its own however late it ends. 0 is nobody's.
    std::uint32_t conversation = 1;
    // Running (state listening), or asked for while sends wait (state
    // sending): it runs once they are out.
    std::optional<Listen> listen;
    // A listen in the call that hands it its message: it ends there unless
    // its listener listens on.
    std::optional<Listen> delivering;
    std::deque<EndedListen> endedListens;
    // Taken from the input and not yet handed to anyone, in the order they
    // came.
    std::deque<MIDI::ReceivedSysex> arrived;
    std::vector<IMessageListener*> messageListeners;
    MIDIManager::SendEndObserver sendEndObserver;
};

ManagerState s;

bool Contains(const wxString& name, const wxString& text)
{
    return !text.empty() && name.Find(text) != wxNOT_FOUND;
}

bool HasSends()
{
    return !s.sends.empty() || s.inFlight;
}

// A conversation begins: messages whose F0 comes from now on are its own.
void NewConversation()
{
    if (++s.conversation == 0)
        ++s.conversation;
    if (s.input)
        s.input->SetConversation(s.conversation);
}

// The listen has ended: what began in it is still its listener's.
void KeepHearing(const Listen& ended)
{
    s.endedListens.push_back({ended.conversation, ended.sysexListener});
    if (s.endedListens.size() > kMaxEndedListens)
        s.endedListens.pop_front();
}

// The listen running, waiting or being handed its message ends without
// (another) message.
void EndListen()
{
    bool ended = false;
    for (std::optional<Listen>* listen : {&s.listen, &s.delivering})
    {
        if (*listen)
        {
            KeepHearing(**listen);
            listen->reset();
            ended = true;
        }
    }
    if (ended)
        NewConversation();
}

bool BelongsTo(const std::optional<Listen>& listen, std::uint32_t conversation)
{
    return listen && listen->conversation == conversation;
}

ISysExListener* EndedListenerOf(std::uint32_t conversation)
{
    for (const EndedListen& ended : s.endedListens)
    {
        if (ended.conversation == conversation)
            return ended.listener;
    }
    return nullptr;
}

// The listener of the listen, running, waiting, being handed its message or
// ended, whose conversation it is; null when nobody listened then.
const ISysExListener* ListenerOf(std::uint32_t conversation)
{
    for (const std::optional<Listen>* listen : {&s.listen, &s.delivering})
    {
        if (BelongsTo(*listen, conversation))
            return (*listen)->sysexListener;
    }
    return EndedListenerOf(conversation);
}

CSysExStream StreamOf(const MIDI::ReceivedSysex& message)
{
    CSysExStream stream;
    stream.AppendRead(message.bytes);
    return stream;
}

// Takes what waits at the input, as far as there is room (all: what is
// left of an input about to go).
void Collect(bool all = false)
{
    while (s.input && s.input->CountSysex() > 0 && (all || s.arrived.size() < kMaxArrived))
        s.arrived.push_back(s.input->PopSysex());
}

// Whether the message waits: for a listen behind sends, for the one being
// handed its message (it may listen on), or behind another message of the
// running listen (one is handed over a tick, and what follows it waits).
bool Waits(const MIDI::ReceivedSysex& message, bool listenServed)
{
    if (BelongsTo(s.delivering, message.conversation))
        return true;
    if (!BelongsTo(s.listen, message.conversation))
        return false;
    return s.state != kMIDIManagerListening || listenServed;
}

// The running listen's message: the listen ends with it, unless its
// listener listens on from inside the call.
void Deliver(const MIDI::ReceivedSysex& message)
{
    const Listen listen = *std::exchange(s.listen, std::nullopt);
    s.delivering = listen;
    s.state = kMIDIManagerIdle;
    if (listen.progressListener)
        listen.progressListener->OnSuccess();
    // A copy: the listener may listen again from inside the call.
    const CSysExStream received = StreamOf(message);
    listen.sysexListener->OnCompleteSysEx(received);
    if (BelongsTo(s.delivering, listen.conversation))
        EndListen();
}

// Hands what came from the device to whom it belongs, in the order it
// came: a message of the running listen to it (one whole message a tick,
// which ends it), one that began in a listen that has ended to that
// listen's listener; one that began while nobody listened is dropped.
// Returns whether the running listen was handed its message.
bool Dispatch()
{
    Collect();
    bool delivered = false;
    // From the start after each call: the listener may have listened, or
    // stopped, and a tick run from inside the call taken messages.
    bool again = true;
    while (again)
    {
        again = false;
        bool listenServed = delivered;
        for (auto it = s.arrived.begin(); it != s.arrived.end(); ++it)
        {
            if (Waits(*it, listenServed))
            {
                // What follows it of the same listen waits behind it.
                listenServed = listenServed || BelongsTo(s.listen, it->conversation);
                continue;
            }
            const MIDI::ReceivedSysex message = std::move(*it);
            s.arrived.erase(it);
            if (BelongsTo(s.listen, message.conversation))
            {
                if (message.interrupted)
                {
                    s.listen->sysexListener->OnInterruptedSysEx(StreamOf(message));
                }
                else
                {
                    delivered = true;
                    Deliver(message);
                }
            }
            else if (ISysExListener* listener = EndedListenerOf(message.conversation))
            {
                listener->OnSysExAfterListen(StreamOf(message), message.interrupted);
            }
            again = true;
            break;
        }
    }
    return delivered;
}

bool HasDispatchable()
{
    return std::ranges::any_of(s.arrived, [](const MIDI::ReceivedSysex& message) { return !Waits(message, false); });
}

void HandOnShortMessages()
{
    if (!s.input)
        return;
    for (int count = 0; count < kMaxMessagesPerTick && s.input->Poll(); ++count)
    {
        const MIDI::Event event = s.input->Pop();
        // By index: a listener may add another while it is being called.
        for (std::size_t i = 0; i < s.messageListeners.size(); ++i)
            s.messageListeners[i]->OnMessage(event.status, event.data1, event.data2);
    }
}

// Once the last send is over, a listen asked for meanwhile starts.
void EndOfSends()
{
    if (!HasSends() && s.state == kMIDIManagerSending)
        s.state = s.listen ? kMIDIManagerListening : kMIDIManagerIdle;
}

// The state is brought up to date first, so the listener may hand over the
// next message, or listen, from inside the call. The observer hears it
// last, with what the listener did about it.
void Report(IProgressListener* listener, const CSendLabel& label, bool delivered)
{
    EndOfSends();
    if (listener)
    {
        if (delivered)
            listener->OnSuccess();
        else
            listener->OnFailure();
    }
    // A copy: the observer may put another in its place.
    if (const MIDIManager::SendEndObserver observer = s.sendEndObserver)
        observer(label, delivered, listener != nullptr);
}

// Whether the output takes the message.
bool Write(const std::vector<unsigned char>& bytes)
{
    // Released by a failed reopen since the send started, or its device gone.
    if (!s.output || !s.output->IsOpen())
        return false;
    return s.output->Write(MIDI::Sysex(bytes.data(), bytes.size()));
}

// The message in flight: reported once its end is known. An unplugged
// device or one that takes too long will not get it.
void AwaitDevice()
{
    SendInFlight& send = *s.inFlight;
    const MIDI::SysexProgress progress = send.output->GetSysexProgress();
    if (progress == MIDI::SysexProgress::Sending && send.output->IsOpen() && Clock::now() < send.giveUpAt)
        return;
    SendInFlight ended = std::move(send);
    s.inFlight.reset();
    Report(ended.listener, ended.label, progress == MIDI::SysexProgress::Delivered);
}

void WriteNext()
{
    // The output may still be busy with a message given up on: the next one
    // waits for it, for as long as a message may take.
    const bool busy = s.output && s.output->IsSending();
    if (busy)
    {
        if (!s.busyOutputGiveUpAt)
            s.busyOutputGiveUpAt = Clock::now() + s.sendTimeLimit;
        if (Clock::now() < *s.busyOutputGiveUpAt)
            return;
    }
    s.busyOutputGiveUpAt.reset();
    if (IProgressListener* listener = s.sends.front().listener)
        listener->OnUpdate();
    // Taken only now: a listener that went away during OnUpdate is not
    // called, and a listen asked for there starts after the send.
    const PendingSend send = std::move(s.sends.front());
    s.sends.pop_front();
    if (busy || !Write(send.bytes))
    {
        Report(send.listener, send.label, false);
        return;
    }
    s.inFlight = SendInFlight{s.output, send.listener, send.label, Clock::now() + s.sendTimeLimit};
    // A device that takes the message at once is reported on this tick.
    AwaitDevice();
}

void SendStep()
{
    // A send may take the device seconds; what it plays meanwhile is not
    // held back, and what it sends for a listen that has ended reaches its
    // listener. A listen asked for meanwhile gets its messages once the
    // sends are out.
    HandOnShortMessages();
    Dispatch();
    if (s.state != kMIDIManagerSending)
        return;
    if (s.inFlight)
        AwaitDevice();
    else if (!s.sends.empty())
        WriteNext();
    else
        EndOfSends();
}

void ListenStep()
{
    if (Dispatch())
        return;
    if (s.state == kMIDIManagerListening && s.listen && s.listen->progressListener)
        s.listen->progressListener->OnIdle();
}

bool DispatchStep()
{
    if (s.inputIndex < 0)
        return true;
    bool result = true;
    if (++s.tickCounter > kLostInputCheckTicks)
    {
        s.tickCounter = 0;
        if (!s.input)
            result = false;
    }
    if (!s.input)
        return result;
    HandOnShortMessages();
    Dispatch();
    return true;
}

// What the device sent whole before its input goes is still handed over.
void ReleaseInput()
{
    Collect(true);
    s.input.Reset();
}

int FirstOutputIndex()
{
    return MIDI::GetNumInputs();
}
} // namespace

CMIDIMessageString DescribeMIDIMessage(int status, int data1, int data2)
{
    CMIDIMessageString texts;
    const wxString channel = wxString::Format("Channel: %d", (status & 0x0F) + 1);
    switch (status & 0xF0)
    {
    case 0x80:
    case 0x90:
        texts.Kind = (status & 0xF0) == 0x80 ? "Note off" : "Note on";
        texts.Channel = channel;
        texts.Data1 = wxString::Format("Note: %d", data1);
        texts.Data2 = wxString::Format("Velocity: %d", data2);
        break;
    case 0xB0:
        texts.Kind = "CC";
        texts.Channel = channel;
        texts.Data1 = wxString::Format("CC#: %d", data1);
        texts.Data2 = wxString::Format("Value: %d", data2);
        break;
    case 0xC0:
        texts.Kind = "Prog. Change";
        texts.Channel = channel;
        texts.Data1 = wxString::Format("Data 1: %X", data1);
        break;
    case 0xD0:
        texts.Kind = "Aftertouch";
        texts.Channel = channel;
        texts.Data1 = wxString::Format("Value: %d", data1);
        break;
    case 0xE0:
        texts.Kind = "Pitchbend";
        texts.Channel = channel;
        texts.Data1 = wxString::Format("Value: %d", data2);
        break;
    case 0xF0:
        texts.Kind = "SysEx";
        texts.Data1 = wxString::Format("Data 1: %X", data1);
        texts.Data2 = wxString::Format("Data 2: %X", data2);
        break;
    default:
        texts.Kind = wxString::Format("Type: %X", status & 0xF0);
        texts.Channel = channel;
        texts.Data1 = wxString::Format("Data 1: %d", data1);
        texts.Data2 = wxString::Format("Data 2: %d", data2);
        break;
    }
    return texts;
}

namespace MIDIManager
{
bool Initialise(bool openOnDemand)
{
    MIDI::CreateDeviceList();
    if (!MIDI::CreateClient(kClientName))
        return false;
    s.openOnDemand = openOnDemand;
    s.state = openOnDemand ? kMIDIManagerPortsClosed : kMIDIManagerIdle;
    CountDevices();
    return true;
}

void Shutdown()
{
    s.sends.clear();
    s.inFlight.reset();
    s.input.Reset();
    s.arrived.clear();
    s.output.Reset();
    MIDI::DisposeClient();
    MIDI::DeleteDeviceList();
}

void ResetForTesting()
{
    Shutdown();
    s = ManagerState();
    MIDI::SetArrivalHandler(nullptr);
}

void SetSendTimeLimitForTesting(std::chrono::milliseconds limit)
{
    s.sendTimeLimit = limit;
}

eMIDIManagerState GetState()
{
    return s.state;
}

void CountDevices()
{
    MIDI::SnapshotDevices();
    s.deviceCount = MIDI::GetNumInputs() + MIDI::GetNumOutputs();
}

int GetDeviceCount()
{
    return s.deviceCount;
}

bool IsInputDevice(int index)
{
    return index < MIDI::GetNumInputs();
}

wxString GetDeviceName(int index)
{
    const int inputs = MIDI::GetNumInputs();
    if (index < inputs)
        return wxString::FromUTF8(MIDI::GetInputName(index, true));
    if (index < s.deviceCount)
        return wxString::FromUTF8(MIDI::GetOutputName(index - inputs, true));
    return wxString();
}

bool AnyDeviceNameContains(const wxString& text)
{
    for (int index = 0; index < s.deviceCount; ++index)
    {
        if (Contains(GetDeviceName(index), text))
            return true;
    }
    return false;
}

bool SelectInput(int index)
{
    if (index >= MIDI::GetNumInputs())
        return false;
    s.inputIndex = index;
    return s.openOnDemand ? true : OpenInput();
}

bool SelectOutput(int index)
{
    if (index < MIDI::GetNumInputs())
        return false;
    s.outputIndex = index;
    return s.openOnDemand ? true : OpenOutput();
}

bool SelectInputContaining(const wxString& text)
{
    const int inputs = MIDI::GetNumInputs();
    for (int index = 0; index < inputs; ++index)
    {
        if (Contains(GetDeviceName(index), text))
            return SelectInput(index);
    }
    return false;
}

bool SelectOutputContaining(const wxString& text)
{
    for (int index = FirstOutputIndex(); index < s.deviceCount; ++index)
    {
        if (Contains(GetDeviceName(index), text))
            return SelectOutput(index);
    }
    return false;
}

bool SelectFirstInput()
{
    if (MIDI::GetNumInputs() <= 0)
        return false;
    SelectInput(0);
    return true;
}

bool SelectFirstOutput()
{
    const int first = FirstOutputIndex();
    if (first >= s.deviceCount)
        return false;
    SelectOutput(first);
    return true;
}

bool OpenInput()
{
    ReleaseInput();
    if (s.inputIndex < 0)
        return true;
    try
    {
        s.input = MIDI::Reference<MIDI::Input>::Adopt(MIDI::CreateInput(s.inputIndex));
    }
    catch (const OstrelError& error)
    {
        MIDI::ReportServiceError(error.what());
    }
    if (s.input)
        s.input->SetConversation(s.conversation);
    return static_cast<bool>(s.input);
}

bool OpenOutput()
{
    s.output.Reset();
    if (s.outputIndex < 0)
        return true;
    try
    {
        s.output = MIDI::Reference<MIDI::Output>::Adopt(
            MIDI::CreateOutput(s.outputIndex - MIDI::GetNumInputs()));
    }
    catch (const OstrelError& error)
    {
        MIDI::ReportServiceError(error.what());
    }
    return static_cast<bool>(s.output);
}

bool OpenPorts()
{
    if (!OpenInput() || !OpenOutput())
        return false;
    s.state = kMIDIManagerIdle;
    return true;
}

void ClosePorts()
{
    ReleaseInput();
    s.output.Reset();
    s.state = kMIDIManagerPortsClosed;
}

void RequestOpen()
{
    if (s.openOnDemand)
        s.openRequest = true;
}

void RequestClose()
{
    if (s.openOnDemand)
        s.closeRequest = true;
}

int GetInputIndex()
{
    return s.inputIndex;
}

int GetOutputIndex()
{
    return s.outputIndex;
}

bool StartSending(const std::vector<unsigned char>& bytes, IProgressListener* listener, const CSendLabel& label)
{
    if (!s.output)
        return false;
    s.sends.push_back({bytes, listener, label});
    // A send ends a listen, running or waiting.
    EndListen();
    s.state = kMIDIManagerSending;
    return true;
}

std::vector<CSendLabel> GetSendsUnderWay()
{
    std::vector<CSendLabel> labels;
    if (s.inFlight)
        labels.push_back(s.inFlight->label);
    for (const PendingSend& send : s.sends)
        labels.push_back(send.label);
    return labels;
}

std::vector<CSendLabel> DropSends()
{
    std::vector<CSendLabel> dropped;
    // Cut now, so that nothing more of it reaches the device; the output
    // says whether the device had all of it already (no tick has seen that
    // yet), and then it is not named.
    if (s.inFlight && s.inFlight->output->Abandon())
        dropped.push_back(s.inFlight->label);
    // Also a message given up on that the output still sends.
    if (s.output)
        s.output->Abandon();
    for (const PendingSend& send : s.sends)
        dropped.push_back(send.label);
    s.inFlight.reset();
    s.sends.clear();
    s.busyOutputGiveUpAt.reset();
    EndOfSends();
    return dropped;
}

SendEndObserver SetSendEndObserver(SendEndObserver observer)
{
    return std::exchange(s.sendEndObserver, std::move(observer));
}

bool StartListening(ISysExListener* sysexListener, IProgressListener* progressListener)
{
    if (!s.input)
        return false;
    EndListen();
    // Also after a time nobody listened: what began then is nobody's.
    NewConversation();
    s.listen = Listen{s.conversation, sysexListener, progressListener};
    if (!HasSends())
        s.state = kMIDIManagerListening;
    return true;
}

bool ContinueListening(ISysExListener* sysexListener, IProgressListener* progressListener)
{
    if (!s.input || !s.delivering || s.delivering->sysexListener != sysexListener)
        return StartListening(sysexListener, progressListener);
    s.listen = *std::exchange(s.delivering, std::nullopt);
    s.listen->progressListener = progressListener;
    if (!HasSends())
        s.state = kMIDIManagerListening;
    return true;
}

void StopListening()
{
    EndListen();
    s.state = HasSends() ? kMIDIManagerSending : kMIDIManagerIdle;
}

std::vector<CSysExStream> TakeReceived(const ISysExListener* listener)
{
    std::vector<CSysExStream> received;
    if (!listener)
        return received;
    Collect(true);
    bool ownListen = false;
    for (auto it = s.arrived.begin(); it != s.arrived.end();)
    {
        if (it->interrupted || ListenerOf(it->conversation) != listener)
        {
            ++it;
            continue;
        }
        received.push_back(StreamOf(*it));
        ownListen = ownListen || BelongsTo(s.listen, it->conversation) || BelongsTo(s.delivering, it->conversation);
        it = s.arrived.erase(it);
    }
    // As though they had been handed over: the listen ended with them.
    if (ownListen)
        StopListening();
    return received;
}

int CountReceived(const ISysExListener* listener)
{
    if (!listener)
        return 0;
    Collect(true);
    return static_cast<int>(std::ranges::count_if(s.arrived, [listener](const MIDI::ReceivedSysex& message) {
        return !message.interrupted && ListenerOf(message.conversation) == listener;
    }));
}

std::optional<std::size_t> ArrivingFor(const ISysExListener* listener)
{
    if (!listener || !s.input)
        return std::nullopt;
    const std::optional<MIDI::Input::Arriving> arriving = s.input->GetArriving();
    if (!arriving || ListenerOf(arriving->conversation) != listener)
        return std::nullopt;
    return arriving->bytes;
}

bool IsListening()
{
    return s.listen.has_value();
}

bool IsListeningFor(const ISysExListener* listener)
{
    return listener && s.listen && s.listen->sysexListener == listener;
}

void ReleaseListeners(const ISysExListener* sysexListener, const IProgressListener* progressListener)
{
    if (sysexListener)
    {
        if (IsListeningFor(sysexListener) || (s.delivering && s.delivering->sysexListener == sysexListener))
            StopListening();
        // Nobody hears what began in its listens any more.
        std::erase_if(s.endedListens,
                      [sysexListener](const EndedListen& ended) { return ended.listener == sysexListener; });
    }
    if (!progressListener)
        return;
    if (s.listen && s.listen->progressListener == progressListener)
        s.listen->progressListener = nullptr;
    // Its sends still go out; how they end goes to the observer alone.
    for (PendingSend& send : s.sends)
    {
        if (send.listener == progressListener)
            send.listener = nullptr;
    }
    if (s.inFlight && s.inFlight->listener == progressListener)
        s.inFlight->listener = nullptr;
}

bool AddMessageListener(IMessageListener* listener)
{
    s.messageListeners.push_back(listener);
    return true;
}

bool RemoveMessageListener(IMessageListener* listener)
{
    const auto it = std::find(s.messageListeners.begin(), s.messageListeners.end(), listener);
    if (it == s.messageListeners.end())
        return false;
    s.messageListeners.erase(it);
    return true;
}

bool NeedsTick()
{
    switch (s.state)
    {
    case kMIDIManagerNotInitialised:
        return false;
    case kMIDIManagerPortsClosed:
        return s.openRequest;
    case kMIDIManagerSending:
    case kMIDIManagerListening:
        return true;
    case kMIDIManagerIdle:
        return (s.openOnDemand && s.closeRequest) || (s.input && s.input->HasWaiting()) || HasDispatchable();
    }
    return false;
}

bool IsInputMissing()
{
    return s.state == kMIDIManagerIdle && s.inputIndex >= 0 && !s.input;
}

void SetArrivalHandler(void (*handler)())
{
    MIDI::SetArrivalHandler(handler);
}

bool Tick()
{
    switch (s.state)
    {
    case kMIDIManagerNotInitialised:
        return true;
    case kMIDIManagerPortsClosed:
        if (s.openRequest)
            s.openRequest = !OpenPorts();
        s.closeRequest = false;
        return true;
    case kMIDIManagerSending:
        SendStep();
        return true;
    case kMIDIManagerListening:
        ListenStep();
        return true;
    case kMIDIManagerIdle:
        if (s.openOnDemand && s.closeRequest)
        {
            ClosePorts();
            s.closeRequest = false;
            return true;
        }
        if (s.openOnDemand)
            s.openRequest = false;
        return DispatchStep();
    }
    return true;
}
} // namespace MIDIManager
