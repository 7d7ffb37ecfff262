#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// One connection to a mail host as the SMTP dialogue sees it. Every call
// waits at most its time limit.
class IMailConnection
{
public:
    virtual ~IMailConnection() = default;

    // Sends all the bytes; false on an error, a closed connection or when
    // the time limit passes first.
    virtual bool Send(std::string_view bytes, std::chrono::milliseconds timeLimit) = 0;

    // Appends what arrives next (at least one byte) to the text; false on an
    // error, a closed connection or when nothing came within the time limit.
    virtual bool Receive(std::string& text, std::chrono::milliseconds timeLimit) = 0;
};

// A TCP connection to the port of a host, looked up by name and connected
// within the time limit (each address of the host in turn); null when that
// fails. cancel, when given, is set by another thread to give up: the
// connecting and every later call of the connection then fail within a
// tenth of a second, and nothing more is sent.
std::unique_ptr<IMailConnection> ConnectToMailHost(const std::string& host, int port,
                                                   std::chrono::milliseconds timeLimit,
                                                   const std::atomic<bool>* cancel = nullptr);
