#pragma once

#include "midi/Event.h"
#include "midi/RefCounted.h"
#include "midi/Sysex.h"

namespace MIDI
{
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
    // Whether a System Exclusive message handed over is still going out.
    virtual bool IsSending() const { return false; }

protected:
    ~Output() override = default;
};
} // namespace MIDI
