#pragma once

#include <utility>
#include <vector>

#include <poll.h>

namespace MIDI
{
// Owns one POSIX file descriptor and closes it.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

// An event counter to wake a thread that waits in poll(); throws
// ServiceError when it cannot be made.
class WakeEvent
{
public:
    WakeEvent();
    int Get() const { return m_fd.Get(); }
    void Signal();

private:
    FileDescriptor m_fd;
};
// Waits until one of fds is readable. fds[0] is the thread's stop event:
// false when it is signalled, and when poll fails (reported).
bool WaitReadable(std::vector<pollfd>& fds);
} // namespace MIDI
