#include "midi/FileDescriptor.h"

#include "midi/Service.h"
#include "midi/ServiceLog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <sys/eventfd.h>
#include <unistd.h>

namespace MIDI
{
void FileDescriptor::Reset(int fd)
{
    if (m_fd >= 0 && ::close(m_fd) != 0)
        ReportServiceError(std::string("close: ") + std::strerror(errno));
    m_fd = fd;
}

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_fd.IsValid())
        throw ServiceError(std::string("eventfd: ") + std::strerror(errno));
}

bool WaitReadable(std::vector<pollfd>& fds)
{
    for (;;)
    {
        if (::poll(fds.data(), fds.size(), -1) >= 0)
            return fds[0].revents == 0;
        if (errno != EINTR)
        {
            ReportServiceError(std::string("poll: ") + std::strerror(errno));
            return false;
        }
    }
}

void WakeEvent::Signal()
{
    const std::uint64_t one = 1;
    if (::write(m_fd.Get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one))
        ReportServiceError(std::string("eventfd write: ") + std::strerror(errno));
}
} // namespace MIDI
