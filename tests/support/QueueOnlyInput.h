#pragma once

#include "midi/Input.h"

// An input with nothing behind it: what is parsed into it waits in its
// queues until it is taken.
class QueueOnlyInput final : public MIDI::Input
{
public:
    int GetPortHandle() const override { return 0; }
    int GetDeviceHandle() const override { return 0; }
    bool IsOpen() const override { return true; }
};
