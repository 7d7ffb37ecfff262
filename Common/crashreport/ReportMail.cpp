#include "Common/crashreport/ReportMail.h"

#include "Common/crashreport/Base64.h"
#include "Common/crashreport/MailConnection.h"
#include "Common/crashreport/SMTPClient.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace
{
const std::string kBoundary = "Crash-Reporter-040006060503080100010509";
const std::string kHeloName = "CrashReporter";

// The longest line SMTP carries, without its line end.
constexpr std::size_t kMaxLineLength = 998;
// The longest line of quoted-printable text, soft line break included.
constexpr std::size_t kMaxEncodedLineLength = 76;

// Text that may go out as it is under "7bit": printable ASCII, tabs and
// line breaks, in lines SMTP can carry.
bool IsSevenBitText(std::string_view text)
{
    std::size_t lineLength = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r')
        {
            lineLength = 0;
            continue;
        }
        if ((byte < 0x20 && byte != '\t') || byte > 0x7E || ++lineLength > kMaxLineLength)
            return false;
    }
    return true;
}

// Quoted-printable text (line breaks kept as line feeds).
std::string QuotedPrintable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    std::size_t column = 0;
    const auto put = [&](std::string_view piece) {
        // A soft line break keeps every line within the limit.
        if (column + piece.size() > kMaxEncodedLineLength - 1)
        {
            encoded += "=\n";
            column = 0;
        }
        encoded += piece;
        column += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (byte == '\n' || byte == '\r')
        {
            encoded += '\n';
            column = 0;
            continue;
        }
        const bool lineEnds = i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r';
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=') ||
                             ((byte == ' ' || byte == '\t') && !lineEnds);
        if (literal)
        {
            put(std::string(1, static_cast<char>(byte)));
        }
        else
        {
            const char escape[] = {'=', kHex[byte >> 4], kHex[byte & 15]};
            put(std::string_view(escape, 3));
        }
    }
    return encoded;
}

// A file name that can stand between the double quotes of a header.
std::string QuotableFileName(std::string_view name)
{
    std::string quotable(name);
    for (char& c : quotable)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\')
            c = '_';
    }
    return quotable;
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

bool IsSafeMailbox(std::string_view mailbox)
{
    if (mailbox.size() > kMaxMailboxLength)
        return false;
    for (const char c : mailbox)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '<' || c == '>')
            return false;
    }
    return true;
}

std::string FormatMailDate(std::time_t time, long utcOffsetSeconds)
{
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The names are English whatever the locale says.
    const std::time_t local = time + utcOffsetSeconds;
    std::tm parts{};
    gmtime_r(&local, &parts);
    const long offsetMinutes = (utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[parts.tm_wday],
                  parts.tm_mday, kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec, utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::string CurrentMailDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatMailDate(now, local.tm_gmtoff);
}

std::string ComposeReportMessage(const CReportMessage& report)
{
    const bool plain = IsSevenBitText(report.Description);
    const std::string fileName = QuotableFileName(report.FileName);
    std::string attachment;
    EncodeBase64Lines(reinterpret_cast<const unsigned char*>(report.Attachment.data()), report.Attachment.size(),
                      attachment);

    std::string message;
    message.reserve(attachment.size() + report.Description.size() + 1024);
    message += "Date: " + report.Date + "\n";
    message += "From: " + report.Sender + "\n";
    if (!report.ReplyTo.empty())
        message += "Reply-To: <" + report.ReplyTo + ">\n";
    message += "MIME-Version: 1.0\n";
    message += "To: " + report.Recipient + "\n";
    message += "Subject: " + report.Subject + "\n";
    message += "Content-Type: multipart/mixed; boundary=" + kBoundary + "\n";
    message += "\n";
    message += "This is a multi-part message in MIME format.\n";
    message += "--" + kBoundary + "\n";
    if (plain)
    {
        message += "Content-Type: text/plain; charset=ISO-8859-1; format=flowed\n";
        message += "Content-Transfer-Encoding: 7bit\n";
    }
    else
    {
        message += "Content-Type: text/plain; charset=UTF-8; format=flowed\n";
        message += "Content-Transfer-Encoding: quoted-printable\n";
    }
    message += "\n";
    message += (plain ? report.Description : QuotedPrintable(report.Description)) + "\n";
    message += "\n";
    message += "--" + kBoundary + "\n";
    message += "Content-Type: application/octet-stream;\n";
    message += " name=\"" + fileName + "\"\n";
    message += "Content-Transfer-Encoding: base64\n";
    message += "Content-Disposition: attachment;\n";
    message += " filename=\"" + fileName + "\"\n";
    message += "\n";
    message += attachment + "\n";
    message += "\n";
    message += "--" + kBoundary + "--\n";
    message += "\n";
    message += "\n";
    return message;
}

std::string HideHomeFolder(std::string_view text, std::string_view home)
{
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    if (home.size() <= 1)
        return std::string(text);
    // Where a path may begin and where a path component ends.
    const auto beginsPath = [](char c) {
        return std::string_view(" \t\r\n\"'(<[=:,").find(c) != std::string_view::npos;
    };
    const auto endsComponent = [](char c) {
        return std::string_view("/ \t\r\n\"')>]:,").find(c) != std::string_view::npos;
    };
    std::string hidden;
    hidden.reserve(text.size());
    std::size_t done = 0;
    for (std::size_t at = text.find(home); at != std::string_view::npos; at = text.find(home, at + 1))
    {
        const std::size_t end = at + home.size();
        if (at < done || (at > 0 && !beginsPath(text[at - 1])) || (end < text.size() && !endsComponent(text[end])))
            continue;
        hidden.append(text.substr(done, at - done)).append("~");
        done = end;
    }
    hidden.append(text.substr(done));
    return hidden;
}

bool ComposeReportMail(const CMailSettings& settings, const CReportRequest& request,
                       const std::atomic<bool>* cancel)
{
    if (settings.ReportMailbox.empty() || settings.SenderMailbox.empty() || !IsSafeMailbox(settings.ReportMailbox) ||
        !IsSafeMailbox(settings.SenderMailbox) || !IsSafeMailbox(request.ReplyTo) ||
        request.Subject.find_first_of("\r\n") != std::string::npos)
        return false;

    std::ifstream in(request.FilePath, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    // The report promises no personal data but what the person gives.
    const std::string attachment = HideHomeFolder(bytes, request.HomeFolder);

    CReportMessage report;
    report.Date = CurrentMailDate();
    report.Sender = settings.SenderMailbox;
    report.ReplyTo = request.ReplyTo;
    report.Recipient = settings.ReportMailbox;
    report.Subject = request.Subject;
    report.Description = request.Description;
    report.FileName = FileNameOf(request.FilePath);
    report.Attachment = attachment;

    const std::unique_ptr<IMailConnection> connection =
        ConnectToMailHost(settings.Host, settings.Port, settings.ConnectTimeLimit, cancel);
    return connection && RunSMTPDialogue(*connection, {kHeloName, settings.SenderMailbox, settings.ReportMailbox},
                                         ComposeReportMessage(report), settings.ReplyTimeLimit);
}
