#include "Common/crashreport/SMTPClient.h"

#include "Common/crashreport/MailConnection.h"

#include <cctype>

namespace
{
using Clock = std::chrono::steady_clock;

// Far more than any reply a client of ours provokes.
constexpr std::size_t kMaxReplyLength = 16384;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A reply line: three digits, then a hyphen when more lines follow, or a
// blank or nothing on the last line.
bool IsReplyLine(std::string_view line)
{
    return line.size() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]) &&
           (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}
}

bool CSMTPReplyReader::Read(std::string& reply, std::chrono::milliseconds timeLimit)
{
    reply.clear();
    const Clock::time_point deadline = Clock::now() + timeLimit;
    for (;;)
    {
        const std::size_t end = m_pending.find('\n');
        if (end == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (m_pending.size() > kMaxReplyLength || left.count() <= 0 || !m_connection.Receive(m_pending, left))
                return false;
            continue;
        }
        std::string_view line(m_pending.data(), end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!IsReplyLine(line) || reply.size() + line.size() > kMaxReplyLength)
            return false;
        const bool last = line.size() == 3 || line[3] == ' ';
        reply.append(line).append("\n");
        m_pending.erase(0, end + 1);
        if (last)
            return true;
    }
}

bool ExpectSMTPReply(CSMTPReplyReader& reader, std::string_view code, std::chrono::milliseconds timeLimit)
{
    std::string reply;
    if (!reader.Read(reply, timeLimit))
        return false;
    // Every line of a reply carries its code; the last one counts.
    const std::size_t last = reply.rfind('\n', reply.size() - 2);
    const std::size_t start = last == std::string::npos ? 0 : last + 1;
    return reply.compare(start, code.size(), code) == 0;
}

std::string ToSMTPData(std::string_view message)
{
    std::string data;
    data.reserve(message.size() + message.size() / 32 + 8);
    bool lineStart = true;
    for (std::size_t i = 0; i < message.size(); ++i)
    {
        const char c = message[i];
        if (c == '\r' || c == '\n')
        {
            // CR LF, a lone LF and a lone CR each end one line.
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            data += "\r\n";
            lineStart = true;
            continue;
        }
        if (lineStart && c == '.')
            data += '.';
        data += c;
        lineStart = false;
    }
    if (!lineStart)
        data += "\r\n";
    data += ".\r\n";
    return data;
}

bool RunSMTPDialogue(IMailConnection& connection, const CSMTPEnvelope& envelope, std::string_view message,
                     std::chrono::milliseconds replyTimeLimit)
{
    CSMTPReplyReader reader(connection);
    const auto step = [&](const std::string& command, std::string_view code) {
        return (command.empty() || connection.Send(command, replyTimeLimit)) &&
               ExpectSMTPReply(reader, code, replyTimeLimit);
    };
    if (!(step("", "220") && step("HELO " + envelope.Helo + "\r\n", "250") &&
          step("MAIL FROM:<" + envelope.Sender + ">\r\n", "250") &&
          step("RCPT TO:<" + envelope.Recipient + ">\r\n", "250") && step("DATA\r\n", "354") &&
          step(ToSMTPData(message), "250")))
        return false;
    // The host has taken the message: it is on its way whatever becomes of
    // the goodbye (a host that goes quiet, a send given up just now), and a
    // report told as failed would be sent twice.
    step("QUIT\r\n", "221");
    return true;
}
