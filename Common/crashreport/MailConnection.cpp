#include "Common/crashreport/MailConnection.h"

#include "Common/crashreport/SignalStack.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// How soon a wait notices that it is given up.
constexpr int kCancelCheckMilliseconds = 100;

bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load();
}

// Waits until the socket is ready for the events; false on time-out, error
// or cancel.
bool WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* cancel)
{
    for (;;)
    {
        if (IsCancelled(cancel))
            return false;
        const int left = MillisecondsLeft(deadline);
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, cancel ? std::min(left, kCancelCheckMilliseconds) : left);
        if (ready > 0)
            return true;
        if (ready == 0 && left > 0 && cancel)
            continue;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A non-blocking socket, closed with its owner.
class CTcpMailConnection final : public IMailConnection
{
public:
    CTcpMailConnection(int fd, const std::atomic<bool>* cancel) : m_fd(fd), m_cancel(cancel) {}
    ~CTcpMailConnection() override { ::close(m_fd); }
    CTcpMailConnection(const CTcpMailConnection&) = delete;
    CTcpMailConnection& operator=(const CTcpMailConnection&) = delete;

    bool Send(std::string_view bytes, std::chrono::milliseconds timeLimit) override
    {
        const Clock::time_point deadline = Clock::now() + timeLimit;
        if (IsCancelled(m_cancel))
            return false;
        while (!bytes.empty())
        {
            const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0)
            {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                continue;
            }
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_fd, POLLOUT, deadline, m_cancel))
                continue;
            return false;
        }
        return true;
    }

    bool Receive(std::string& text, std::chrono::milliseconds timeLimit) override
    {
        const Clock::time_point deadline = Clock::now() + timeLimit;
        char buffer[1024];
        if (IsCancelled(m_cancel))
            return false;
        for (;;)
        {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got > 0)
            {
                text.append(buffer, static_cast<std::size_t>(got));
                return true;
            }
            if (got == 0)
                return false;
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_fd, POLLIN, deadline, m_cancel))
                continue;
            return false;
        }
    }

private:
    int m_fd;
    const std::atomic<bool>* m_cancel;
};

// The addresses of a host. The look-up runs on a thread of its own so that
// a name server that does not answer costs no more than the time limit; a
// look-up given up frees its result when it ends.
struct CLookup
{
    std::mutex Lock;
    std::condition_variable Done;
    bool Finished = false;
    bool Abandoned = false;
    addrinfo* Result = nullptr;
};

addrinfo* LookUp(const std::string& host, int port, Clock::time_point deadline, const std::atomic<bool>* cancel)
{
    auto lookup = std::make_shared<CLookup>();
    ThreadWithSignalStack([lookup, host, service = std::to_string(port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* result = nullptr;
        if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &result) != 0)
            result = nullptr;
        std::lock_guard<std::mutex> hold(lookup->Lock);
        if (lookup->Abandoned && result)
            ::freeaddrinfo(result);
        else
            lookup->Result = result;
        lookup->Finished = true;
        lookup->Done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> hold(lookup->Lock);
    while (!lookup->Finished && !IsCancelled(cancel) && Clock::now() < deadline)
    {
        const Clock::time_point until =
            cancel ? std::min(deadline, Clock::now() + std::chrono::milliseconds(kCancelCheckMilliseconds)) : deadline;
        lookup->Done.wait_until(hold, until, [&] { return lookup->Finished; });
    }
    if (!lookup->Finished || IsCancelled(cancel))
    {
        lookup->Abandoned = true;
        if (lookup->Finished && lookup->Result)
            ::freeaddrinfo(std::exchange(lookup->Result, nullptr));
        return nullptr;
    }
    return lookup->Result;
}

// A connected non-blocking socket to one address, or -1.
int ConnectTo(const addrinfo& address, Clock::time_point deadline, const std::atomic<bool>* cancel)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0)
        return -1;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0)
        return fd;
    if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline, cancel))
    {
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}
}

std::unique_ptr<IMailConnection> ConnectToMailHost(const std::string& host, int port,
                                                   std::chrono::milliseconds timeLimit,
                                                   const std::atomic<bool>* cancel)
{
    if (host.empty() || port <= 0 || port > 65535)
        return nullptr;
    const Clock::time_point deadline = Clock::now() + timeLimit;
    addrinfo* addresses = LookUp(host, port, deadline, cancel);
    std::unique_ptr<IMailConnection> connection;
    for (const addrinfo* address = addresses; address && !connection; address = address->ai_next)
    {
        const int fd = ConnectTo(*address, deadline, cancel);
        if (fd >= 0)
            connection = std::make_unique<CTcpMailConnection>(fd, cancel);
    }
    if (addresses)
        ::freeaddrinfo(addresses);
    return connection;
}
