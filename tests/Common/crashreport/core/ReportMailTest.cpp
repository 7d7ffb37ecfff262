#include "Common/crashreport/Base64.h"
#include "Common/crashreport/ReportMail.h"
#include "Common/crashreport/SMTPClient.h"
#include "tests/Common/crashreport/core/CaseName.h"
#include "tests/Common/crashreport/core/ListeningSocket.h"
#include "tests/Common/crashreport/core/LoopbackMailSettings.h"
#include "tests/Common/crashreport/core/ScriptedPeer.h"
#include "tests/Common/crashreport/gui/SMTPPeer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const std::string kBoundary = "Crash-Reporter-040006060503080100010509";

CReportMessage DataErrorReport()
{
    CReportMessage report;
    report.Date = "Tue, 05 Mar 2024 15:07:09 +0100";
    report.Sender = "editor@brelmark.example";
    report.ReplyTo = "user@home.example";
    report.Recipient = "reports@brelmark.example";
    report.Subject = "Tessel Editor Data Error Report";
    report.Description = "Opened a template.\n.\nThen this.";
    report.FileName = "Tessel EditorSyxDiff.bin";
    report.Attachment = std::string_view("\x00\x02\x31", 3);
    return report;
}

TEST(ReportMail, TheWholeDialogueByteForByte)
{
    CScriptedPeer peer({{"220 mail.example ESMTP\r\n"},
                        {"250 mail.example\r\n"},
                        {"250 OK\r\n"},
                        {"250 Accepted\r\n"},
                        {"354 Enter message\r\n"},
                        {"250 OK id=1\r\n"},
                        {"221 closing connection\r\n"}});
    ASSERT_TRUE(RunSMTPDialogue(peer, {"CrashReporter", "editor@brelmark.example", "reports@brelmark.example"},
                                ComposeReportMessage(DataErrorReport()), 1s));

    const std::vector<std::string> expected{
        "",
        "HELO CrashReporter\r\n",
        "MAIL FROM:<editor@brelmark.example>\r\n",
        "RCPT TO:<reports@brelmark.example>\r\n",
        "DATA\r\n",
        "Date: Tue, 05 Mar 2024 15:07:09 +0100\r\n"
        "From: editor@brelmark.example\r\n"
        "Reply-To: <user@home.example>\r\n"
        "MIME-Version: 1.0\r\n"
        "To: reports@brelmark.example\r\n"
        "Subject: Tessel Editor Data Error Report\r\n"
        "Content-Type: multipart/mixed; boundary=Crash-Reporter-040006060503080100010509\r\n"
        "\r\n"
        "This is a multi-part message in MIME format.\r\n"
        "--Crash-Reporter-040006060503080100010509\r\n"
        "Content-Type: text/plain; charset=ISO-8859-1; format=flowed\r\n"
        "Content-Transfer-Encoding: 7bit\r\n"
        "\r\n"
        "Opened a template.\r\n"
        "..\r\n"
        "Then this.\r\n"
        "\r\n"
        "--Crash-Reporter-040006060503080100010509\r\n"
        "Content-Type: application/octet-stream;\r\n"
        " name=\"Tessel EditorSyxDiff.bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment;\r\n"
        " filename=\"Tessel EditorSyxDiff.bin\"\r\n"
        "\r\n"
        "AAIx\r\n"
        "\r\n"
        "\r\n"
        "--Crash-Reporter-040006060503080100010509--\r\n"
        "\r\n"
        "\r\n"
        ".\r\n",
        "QUIT\r\n"};
    EXPECT_EQ(peer.Heard, expected);
    EXPECT_EQ(peer.Unanswered(), "");
}

TEST(ReportMail, AnEmptyFileDescriptionAndAddressLeaveTheirPartsEmpty)
{
    CReportMessage report = DataErrorReport();
    report.ReplyTo.clear();
    report.Description.clear();
    report.Attachment = {};
    const std::string message = ComposeReportMessage(report);
    EXPECT_EQ(message.find("Reply-To"), std::string::npos);
    EXPECT_NE(message.find("Content-Transfer-Encoding: 7bit\n\n\n\n--" + kBoundary + "\n"), std::string::npos);
    EXPECT_TRUE(message.ends_with(" filename=\"Tessel EditorSyxDiff.bin\"\n\n\n\n--" + kBoundary + "--\n\n\n"));
}

struct TextPartCase
{
    const char* Name;
    std::string Description;
    std::string Encoded;
};

class ReportText : public testing::TestWithParam<TextPartCase>
{
};

TEST_P(ReportText, OtherThanShortASCIILinesGoesQuotedPrintable)
{
    CReportMessage report = DataErrorReport();
    report.Description = GetParam().Description;
    const std::string message = ComposeReportMessage(report);
    const std::string head = "Content-Type: text/plain; charset=UTF-8; format=flowed\n"
                             "Content-Transfer-Encoding: quoted-printable\n\n";
    const std::size_t start = message.find(head);
    ASSERT_NE(start, std::string::npos) << message;
    const std::size_t end = message.find("\n\n--" + kBoundary, start);
    EXPECT_EQ(message.substr(start + head.size(), end - start - head.size()), GetParam().Encoded);
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    ReportMail, ReportText,
    testing::Values(TextPartCase{"an accented letter", "Caf\xC3\xA9", "Caf=C3=A9"},
                    TextPartCase{"equals signs and blanks at line ends", "na\xC3\xAFve = 1 \nok\t",
                                 "na=C3=AFve =3D 1=20\nok=09"},
                    TextPartCase{"a line too long for SMTP", std::string(1000, 'a'),
                                 Repeated(std::string(75, 'a') + "=\n", 13) + std::string(25, 'a')},
                    TextPartCase{"escapes are not cut", std::string(74, 'a') + "\xE2\x82\xAC",
                                 std::string(74, 'a') + "=\n=E2=82=AC"}),
    CaseName());

struct HomeCase
{
    const char* Name;
    std::string Text;
    std::string Home;
    std::string Sent;
};

void PrintTo(const HomeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class HiddenHome : public testing::TestWithParam<HomeCase>
{
};

TEST_P(HiddenHome, TheHomeFolderGoesAsATilde)
{
    EXPECT_EQ(HideHomeFolder(GetParam().Text, GetParam().Home), GetParam().Sent);
}

// Lines as the crash file has them: the memory map, then the symbols.
const std::string kMapLine = "7f01-7f02 r-xp 00000000 08:01 42   /home/ann/.vst/Synth.so\n";
const std::string kSymbolLine = "/home/ann/src/build/TesselEditor(+0x1234)[0x5601]\n";

INSTANTIATE_TEST_SUITE_P(
    ReportMail, HiddenHome,
    testing::Values(
        HomeCase{"map and symbols", kMapLine + kSymbolLine, "/home/ann",
                 "7f01-7f02 r-xp 00000000 08:01 42   ~/.vst/Synth.so\n~/src/build/TesselEditor(+0x1234)[0x5601]\n"},
        HomeCase{"a home given with its slash", kSymbolLine, "/home/ann/",
                 "~/src/build/TesselEditor(+0x1234)[0x5601]\n"},
        HomeCase{"the folder itself and at the end", "cwd /home/ann\n/home/ann", "/home/ann", "cwd ~\n~"},
        HomeCase{"every mention", "/home/ann/a /home/ann/b", "/home/ann", "~/a ~/b"},
        HomeCase{"a longer name is another folder", "/home/anna/x /home/ann.old/y", "/home/ann",
                 "/home/anna/x /home/ann.old/y"},
        HomeCase{"inside another path", "/srv/home/ann/x", "/home/ann", "/srv/home/ann/x"},
        HomeCase{"no home", kMapLine, "", kMapLine},
        HomeCase{"the root folder as home", kMapLine, "/", kMapLine},
        HomeCase{"binary bytes around it", std::string("\x00/home/ann/\x01", 12), "/home/ann",
                 std::string("\x00/home/ann/\x01", 12)}),
    CaseName());

TEST(ReportMail, TheMailedFileMentionsNoHomeFolder)
{
    CSMTPPeer server;
    ASSERT_NE(server.Port(), 0);
    CTempFolder folder;
    const std::string crash = "Memory map:\n" + kMapLine + "\nSymbols:\n" + kSymbolLine;
    folder.Write("TesselEditor.crash.log", std::vector<unsigned char>(crash.begin(), crash.end()));
    ASSERT_TRUE(ComposeReportMail(LoopbackMailSettings(server.Port()), {"", "Tessel Editor Crash Report", "",
                                             folder.Path("TesselEditor.crash.log").string(), "/home/ann"}));

    const std::string hidden = HideHomeFolder(crash, "/home/ann");
    ASSERT_NE(hidden, crash);
    std::string encoded;
    EncodeBase64Lines(reinterpret_cast<const unsigned char*>(hidden.data()), hidden.size(), encoded);
    std::string lines;
    for (const char c : encoded)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string heard = server.Heard();
    EXPECT_NE(heard.find("\r\n\r\n" + lines), std::string::npos) << heard;
}

struct MailboxCase
{
    std::string Mailbox;
    bool Safe;
};

TEST(ReportMail, OnlySafeMailboxesAreUsed)
{
    const std::vector<MailboxCase> cases{
        {"", true},
        {"user@home.example", true},
        {"First Last@home.example", true},
        {std::string(254, 'a'), true},
        {std::string(255, 'a'), false},
        {"user@home.example\r\nRCPT TO:<other@elsewhere.example", false},
        {"user@home.example\nQUIT", false},
        {"a<b@c.example", false},
        {"a>b@c.example", false},
        {std::string("a\0b", 3), false},
        {"a\tb", false},
        {"a\x7F", false},
    };
    for (const MailboxCase& c : cases)
        EXPECT_EQ(IsSafeMailbox(c.Mailbox), c.Safe) << c.Mailbox;
}

TEST(ReportMail, DatesAreInTheMailFormat)
{
    EXPECT_EQ(FormatMailDate(0, 0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(FormatMailDate(1709647629, 3600), "Tue, 05 Mar 2024 15:07:09 +0100");
    EXPECT_EQ(FormatMailDate(1709647629, -(5 * 3600 + 1800)), "Tue, 05 Mar 2024 08:37:09 -0530");
    EXPECT_EQ(FormatMailDate(951782400, 0), "Tue, 29 Feb 2000 00:00:00 +0000");
}

class ReportMailSending : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_server.Port(), 0);
        m_folder.Write("mask.bin", {0x00, 0x02, 0x31});
        m_settings = LoopbackMailSettings(m_server.Port());
        m_settings.ReplyTimeLimit = 200ms;
    }

    bool Send(const std::string& replyTo, const std::string& file = "mask.bin")
    {
        return ComposeReportMail(m_settings, {replyTo, "Tessel Editor Crash Report", "text",
                                              m_folder.Path(file).string(), "/home/ann"});
    }

    CListeningSocket m_server;
    CTempFolder m_folder;
    CMailSettings m_settings;
};

TEST_F(ReportMailSending, ASilentServerFailsTheReportAtTheReplyTimeLimit)
{
    EXPECT_FALSE(Send("user@home.example"));
    EXPECT_TRUE(m_server.HasPendingConnection());
}

TEST_F(ReportMailSending, NothingIsSentForAnUnsafeAddressOrAMissingFile)
{
    EXPECT_FALSE(Send("user@home.example>\r\nRCPT TO:<other@elsewhere.example"));
    EXPECT_FALSE(Send("user@home.example", "missing.bin"));
    m_settings.ReportMailbox = "";
    EXPECT_FALSE(Send("user@home.example"));
    m_settings.ReportMailbox = "reports@brelmark.example\nQUIT";
    EXPECT_FALSE(Send("user@home.example"));
    EXPECT_FALSE(m_server.HasPendingConnection());
}
}
