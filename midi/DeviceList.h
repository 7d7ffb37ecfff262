#pragma once

#include <string>

namespace MIDI
{
class Input;
class Output;

// Devices that are not the MIDI service's own, listed after its sources and
// destinations.
class BrelmarkDeviceList
{
public:
    virtual ~BrelmarkDeviceList() = default;
    virtual int NumDevices() const = 0;
    virtual std::string DeviceType(int index) const = 0;
    virtual std::string DeviceName(int index) const = 0;
    // New objects with one reference, or null.
    virtual Output* CreateOutput(int index) const = 0;
    virtual Input* CreateInput(int index) const = 0;
};

// The list this program uses: no devices.
class NullDeviceList final : public BrelmarkDeviceList
{
public:
    int NumDevices() const override { return 0; }
    std::string DeviceType(int) const override { return {}; }
    std::string DeviceName(int) const override { return {}; }
    Output* CreateOutput(int) const override { return nullptr; }
    Input* CreateInput(int) const override { return nullptr; }
};
} // namespace MIDI
