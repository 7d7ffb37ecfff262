#include "midi/VirtualFolderService.h"

#include "Common/crashreport/SignalStack.h"
#include "midi/ServiceLog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MIDI
{
namespace fs = std::filesystem;

namespace
{
std::string SystemFailure(const std::string& operation, const fs::path& path)
{
    return operation + " " + path.string() + ": " + std::strerror(errno);
}
} // namespace

VirtualFolderService::VirtualFolderService(const fs::path& folder)
    : m_devices(std::make_shared<VirtualService>())
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->is_directory())
            folders.push_back(it->path());
    }
    if (error)
        throw ServiceError("virtual MIDI folder " + folder.string() + ": " + error.message());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& device : folders)
        AddDevice(device);

    m_devices->SetSendObserver([this](VirtualService::DeviceId id, const std::uint8_t* bytes,
                                      std::size_t length) { return AppendSent(id, bytes, length); });
    m_reader = ThreadWithSignalStack([this] { Read(); });
}

VirtualFolderService::~VirtualFolderService()
{
    m_stop.Signal();
    m_reader.join();
    m_devices->SetSendObserver(nullptr);
}

std::shared_ptr<Client> VirtualFolderService::CreateClient(const std::string& name)
{
    return m_devices->CreateClient(name);
}

void VirtualFolderService::AddDevice(const fs::path& folder)
{
    FolderDevice device;
    device.id = m_devices->AddDevice(folder.filename().string());
    device.out = folder / "out";

    const fs::path in = folder / "in";
    std::error_code error;
    if (!fs::exists(in, error) && ::mkfifo(in.c_str(), 0600) != 0)
    {
        ReportServiceError(SystemFailure("mkfifo", in));
    }
    else if (!fs::is_fifo(in, error))
    {
        ReportServiceError(in.string() + " is not a named pipe; the device's input cannot be opened");
    }
    else
    {
        // Read and write, so that the pipe never reports its end when a
        // writer closes it.
        device.in.Reset(::open(in.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        if (!device.in.IsValid())
            ReportServiceError(SystemFailure("open", in));
    }
    // Nothing can come from the device: its input is as an unplugged one's.
    if (!device.in.IsValid())
        m_devices->SetInputFails(device.id, true);
    const fs::path delayFile = folder / "delay-ms";
    if (fs::exists(delayFile, error))
    {
        std::string text;
        std::getline(std::ifstream(delayFile), text);
        int milliseconds = -1;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
        const bool isDelay =
            failure == std::errc() && end == text.data() + text.size() && milliseconds >= 0 && milliseconds <= 10000;
        // A device that takes nothing: each message stays in flight.
        if (text == "never")
            m_devices->SetCompletion(device.id, VirtualService::Completion::Never);
        else if (isDelay)
            m_devices->SetCompletion(device.id, VirtualService::Completion::Delayed,
                                     std::chrono::milliseconds(milliseconds));
        else
            ReportServiceError(delayFile.string() +
                               " holds neither a number of milliseconds from 0 to 10000 nor \"never\"; ignored");
    }
    m_folders.push_back(std::move(device));
}

bool VirtualFolderService::AppendSent(VirtualService::DeviceId id, const std::uint8_t* bytes,
                                      std::size_t length)
{
    const auto device = std::find_if(m_folders.begin(), m_folders.end(),
                                     [id](const FolderDevice& folder) { return folder.id == id; });
    if (device == m_folders.end())
        return true;
    // All or nothing: a device that could not take the bytes refuses the
    // send, so that the sender can say it failed.
    const FileDescriptor out(::open(device->out.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!out.IsValid())
    {
        ReportServiceError(SystemFailure("cannot append to", device->out));
        return false;
    }
    for (std::size_t done = 0; done < length;)
    {
        const ssize_t count = ::write(out.Get(), bytes + done, length - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ReportServiceError(SystemFailure("cannot append to", device->out));
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

void VirtualFolderService::Read()
{
    std::vector<pollfd> fds{{m_stop.Get(), POLLIN, 0}};
    std::vector<FolderDevice*> readers;
    for (FolderDevice& device : m_folders)
    {
        if (device.in.IsValid())
        {
            fds.push_back({device.in.Get(), POLLIN, 0});
            readers.push_back(&device);
        }
    }

    std::array<std::uint8_t, 4096> buffer{};
    for (;;)
    {
        if (!WaitReadable(fds))
            return;
        for (std::size_t i = 1; i < fds.size(); ++i)
        {
            if (fds[i].revents == 0)
                continue;
            FolderDevice& device = *readers[i - 1];
            const ssize_t count = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (count < 0)
            {
                if (errno == EAGAIN || errno == EINTR)
                    continue;
                ReportServiceError(SystemFailure("read", device.out.parent_path() / "in"));
                fds[i].fd = -1; // poll ignores it from now on
                continue;
            }
            device.framer.Feed(buffer.data(), static_cast<std::size_t>(count),
                               [this, &device](std::vector<std::uint8_t> packet) {
                                   m_devices->Inject(device.id, std::move(packet));
                               });
        }
    }
}
} // namespace MIDI
