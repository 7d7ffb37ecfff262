#pragma once

#include <atomic>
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

// The text with "~" for every mention of the home folder (a whole path
// component: "/home/ann/x" and "/home/ann" but not "/home/anna"); the text
// as it is when home is empty or the root folder.
std::string HideHomeFolder(std::string_view text, std::string_view home);

// What the person sends: their address (may be empty) and description, and
// the file that describes the problem.
struct CReportRequest
{
    std::string ReplyTo;
    std::string Subject;
    std::string Description; // UTF-8
    std::string FilePath;
    // Every mention of it in the file goes as "~" (HideHomeFolder).
    std::string HomeFolder;
};

// Reads the file, composes the report and mails it to the report mailbox;
// false when the file cannot be read, a mailbox is not safe, the SMTP
// dialogue fails or cancel (ConnectToMailHost) is set before the mail host
// has taken the message.
bool ComposeReportMail(const CMailSettings& settings, const CReportRequest& request,
                       const std::atomic<bool>* cancel = nullptr);
