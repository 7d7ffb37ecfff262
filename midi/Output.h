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
    // Nobody waits for the message going out any more: it is cut short now,
    // and a device that got part of it gets F7 after that part. Returns
    // whether the device is without the whole of the last message written:
    // cut now, or failed before; false when it had all of it already (or
    // none was written). Closing the output then has nothing to wait for.
    virtual bool Abandon() { return GetSysexProgress() != SysexProgress::Delivered; }

protected:
    ~Output() override = default;
};
} // namespace MIDI
