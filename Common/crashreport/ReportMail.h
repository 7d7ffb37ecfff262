#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

// Where problem reports go: the maker's mail host and mailboxes (settings
// of the preferences store) and how long the mailer waits.
struct CMailSettings
{
    std::string Host;
    int Port = 25;
    std::string ReportMailbox;
    std::string SenderMailbox;
    std::chrono::milliseconds ConnectTimeLimit{10000};
    std::chrono::milliseconds ReplyTimeLimit{30000};
};

// The longest mailbox the mailer takes (the limit of an SMTP path).
constexpr std::size_t kMaxMailboxLength = 254;

// A mailbox that can stand between angle brackets in a command or a header:
// not longer than the limit, and no line break, angle bracket or other
// control character in it.
bool IsSafeMailbox(std::string_view mailbox);

// The date of a mail header ("Tue, 05 Mar 2024 14:07:09 +0100"): the local
// time, and its distance from UTC in seconds.
std::string FormatMailDate(std::time_t time, long utcOffsetSeconds);
// The same for now.
std::string CurrentMailDate();

// Everything a report mail says.
struct CReportMessage
{
    std::string Date;
    std::string Sender;
    std::string ReplyTo; // empty: no Reply-To header
    std::string Recipient;
    std::string Subject;
    std::string Description; // UTF-8
    std::string FileName;
    std::string_view Attachment;
};

// The MIME message (lines ended by line feeds): headers, the description as
// a text part and the file as a Base64 attachment.
std::string ComposeReportMessage(const CReportMessage& report);

// Reads the file, composes the report and mails it to the report mailbox;
// false when the file cannot be read, a mailbox is not safe or the SMTP
// dialogue fails.
bool ComposeReportMail(const CMailSettings& settings, const std::string& replyTo, const std::string& subject,
                       const std::string& description, const std::string& filePath);
