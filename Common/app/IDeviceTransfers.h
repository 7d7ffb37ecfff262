#pragma once

// What the device panel's receive and send buttons ask of the window that
// runs the transfers with the device.
class IDeviceTransfers
{
public:
    // Starts listening for a template dump, or stops when already listening.
    virtual void Listen() = 0;
    // Ends a listen; announce says so in the status bar.
    virtual void StopListening(bool announce) = 0;
    // Sends the current template to the device.
    virtual void Upload() = 0;

protected:
    ~IDeviceTransfers() = default;
};
