#pragma once

#include "midi/FileDescriptor.h"
#include "midi/PacketFramer.h"
#include "midi/VirtualService.h"

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace MIDI
{
// The devices of a folder (TESSEL_MIDI=virtual:FOLDER), for running the
// program without hardware. Each sub-folder is one device, listed under the
// sub-folder's name as both an input and an output. Bytes written into the
// named pipe "in" of the sub-folder (made when missing) arrive as from the
// device; every message the device gets is appended to its file "out", a
// System Exclusive message once the device has taken all of it (a message
// that cannot be appended is refused, or fails). A file "delay-ms" holding
// a number up to 10000 makes the device take that long over each System
// Exclusive message, as a slow device does: the next one waits for it.
// Holding "never", the device takes none: each stays in flight until the
// port closes. A message cut short while the device takes it leaves in
// "out" the part the device had taken, evenly over its delay (half of the
// message half way through), with F7 after it, and nothing more of it ever;
// cut before the device took any of it, it leaves nothing.
class VirtualFolderService final : public Service
{
public:
    // Throws ServiceError when the folder cannot be read.
    explicit VirtualFolderService(const std::filesystem::path& folder);
    ~VirtualFolderService() override;

    std::shared_ptr<Client> CreateClient(const std::string& name) override;

private:
    struct FolderDevice
    {
        VirtualService::DeviceId id = 0;
        std::filesystem::path out;
        FileDescriptor in;
        PacketFramer framer;
    };

    void AddDevice(const std::filesystem::path& folder);
    void Read();
    bool AppendSent(VirtualService::DeviceId id, const std::uint8_t* bytes, std::size_t length);

    std::shared_ptr<VirtualService> m_devices;
    std::vector<FolderDevice> m_folders;
    WakeEvent m_stop;
    std::thread m_reader;
};
} // namespace MIDI
