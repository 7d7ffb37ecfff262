#pragma once

#include "midi/Event.h"
#include "midi/RefCounted.h"
#include "midi/Sysex.h"

namespace MIDI
{
// How the last System Exclusive message written to an output is doing.
enum class SysexProgress
{
    Sending,   // still going out
    Delivered, // the device has all of it (also: none was written yet)
    Failed,    // the device did not get all of it
};

// An output port. Main thread only.
class Output : public RefCounted
{
public:
    virtual void Initialise() {}
    virtual bool Write(const Event& event) = 0;
    virtual bool Write(const Sysex& message) = 0;
    virtual int GetPortHandle() const = 0;
    virtual int GetDeviceHandle() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void Flush() {}
    // A System Exclusive message is handed over at once and goes out at the
    // device's pace; this says how far it has got.
    virtual SysexProgress GetSysexProgress() const { return SysexProgress::Delivered; }
    bool IsSending() const { return GetSysexProgress() == SysexProgress::Sending; }
    // Nobody waits for the message going out any more: closing the output
    // cuts it short instead of giving it time to finish. The next message
    // written has that time again.
    virtual void Abandon() {}

protected:
    ~Output() override = default;
};
} // namespace MIDI
