#pragma once

#include "Common/crashreport/ReportMail.h"

#include <chrono>

// Reports to a test's own mail server on this machine, with the maker's
// mailboxes and short waits.
inline CMailSettings LoopbackMailSettings(int port)
{
    using namespace std::chrono_literals;
    CMailSettings settings;
    settings.Host = "127.0.0.1";
    settings.Port = port;
    settings.ReportMailbox = "reports@brelmark.example";
    settings.SenderMailbox = "editor@brelmark.example";
    settings.ConnectTimeLimit = 2s;
    settings.ReplyTimeLimit = 2s;
    return settings;
}
