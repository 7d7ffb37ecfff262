#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP socket listening on a free loopback port that never accepts: the
// system completes connections to it (up to the backlog), and nobody ever
// says anything.
class CListeningSocket
{
public:
    explicit CListeningSocket(int backlog = 8)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, backlog) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~CListeningSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CListeningSocket(const CListeningSocket&) = delete;
    CListeningSocket& operator=(const CListeningSocket&) = delete;

    // 0 when the socket could not be set up.
    int Port() const { return m_port; }
    int Fd() const { return m_fd; }

    // Someone connected since the socket began to listen.
    bool HasPendingConnection() const
    {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};
