#pragma once

#include <chrono>
#include <string>
#include <string_view>

class IMailConnection;

// Reads the replies of an SMTP server from a connection: every line of a
// multi-line reply, however the bytes arrive; bytes past a reply are kept
// for the next.
class CSMTPReplyReader
{
public:
    explicit CSMTPReplyReader(IMailConnection& connection) : m_connection(connection) {}

    // The whole next reply, its lines as received; false when it is
    // malformed, too long, or not complete within the time limit.
    bool Read(std::string& reply, std::chrono::milliseconds timeLimit);

private:
    IMailConnection& m_connection;
    std::string m_pending;
};

// Reads one reply and checks that its code is the expected one ("250").
bool ExpectSMTPReply(CSMTPReplyReader& reader, std::string_view code, std::chrono::milliseconds timeLimit);

// The message as the DATA command carries it: every line ended by CR LF, a
// line that begins with a dot given a second one, and the final line of a
// single dot.
std::string ToSMTPData(std::string_view message);

struct CSMTPEnvelope
{
    std::string Helo;
    std::string Sender;
    std::string Recipient;
};

// The whole SMTP dialogue for one message: greeting, HELO, MAIL FROM,
// RCPT TO, DATA, the message and QUIT, each reply awaited at most the time
// limit. Stops at the first unexpected reply or failed send; true once the
// host has taken the message, whatever it answers to QUIT.
bool RunSMTPDialogue(IMailConnection& connection, const CSMTPEnvelope& envelope, std::string_view message,
                     std::chrono::milliseconds replyTimeLimit);
