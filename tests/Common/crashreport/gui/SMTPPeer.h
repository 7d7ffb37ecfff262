#pragma once

#include "tests/Common/crashreport/core/ListeningSocket.h"

#include <atomic>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A mail server on a free loopback port, on a thread of its own, that
// accepts whatever is sent to it: each connection gets the greeting, "354"
// for DATA, "250" for the message and every other command, "221" for QUIT
// (or, when told, nothing: a host slow to say goodbye). Everything it heard
// is kept, connection after connection.
class CSMTPPeer
{
public:
    enum class eQuit
    {
        Answered,
        Unanswered,
    };

    explicit CSMTPPeer(std::string greeting = "220 peer ready\r\n", eQuit quit = eQuit::Answered)
        : m_greeting(std::move(greeting)), m_quit(quit), m_thread([this] { Serve(); })
    {
    }
    ~CSMTPPeer()
    {
        m_stop = true;
        m_thread.join();
    }
    CSMTPPeer(const CSMTPPeer&) = delete;
    CSMTPPeer& operator=(const CSMTPPeer&) = delete;

    int Port() const { return m_listener.Port(); }
    int Connections() const { return m_connections; }
    // QUIT has come: the client has said all it will.
    bool HeardQuit() const { return m_heardQuit; }
    // Safe to read once the client is done.
    std::string Heard() const { return m_heard; }

private:
    bool WaitForInput(int fd)
    {
        while (!m_stop)
        {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void Say(int fd, const char* reply) { ::send(fd, reply, std::char_traits<char>::length(reply), MSG_NOSIGNAL); }

    void Serve()
    {
        while (WaitForInput(m_listener.Fd()))
        {
            const int fd = ::accept(m_listener.Fd(), nullptr, nullptr);
            if (fd < 0)
                continue;
            ++m_connections;
            Say(fd, m_greeting.c_str());
            std::string pending;
            bool data = false;
            char buffer[4096];
            ssize_t got = 0;
            while (WaitForInput(fd) && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            {
                m_heard.append(buffer, static_cast<std::size_t>(got));
                pending.append(buffer, static_cast<std::size_t>(got));
                for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos; pending.erase(0, end + 2))
                {
                    const std::string line = pending.substr(0, end);
                    if (data)
                        data = line != "." || (Say(fd, "250 queued\r\n"), false);
                    else if (line == "DATA")
                        data = (Say(fd, "354 go ahead\r\n"), true);
                    else if (line == "QUIT")
                    {
                        m_heardQuit = true;
                        if (m_quit == eQuit::Answered)
                            Say(fd, "221 bye\r\n");
                    }
                    else
                        Say(fd, "250 OK\r\n");
                }
            }
            ::close(fd);
        }
    }

    CListeningSocket m_listener;
    const std::string m_greeting;
    const eQuit m_quit;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_heardQuit{false};
    std::atomic<int> m_connections{0};
    std::string m_heard;
    // Last: it starts serving once everything above is in place.
    std::thread m_thread;
};
