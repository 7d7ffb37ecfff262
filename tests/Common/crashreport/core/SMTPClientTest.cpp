#include "Common/crashreport/SMTPClient.h"
#include "tests/Common/crashreport/core/CaseName.h"
#include "tests/Common/crashreport/core/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Pieces = std::vector<std::string>;

struct ReplyCase
{
    const char* Name;
    Pieces Arrives;
    const char* Code;
    bool Passes;
};

class SMTPReply : public testing::TestWithParam<ReplyCase>
{
};

TEST_P(SMTPReply, IsReadWholeBeforeItsCodeCounts)
{
    const ReplyCase& c = GetParam();
    CScriptedPeer peer({c.Arrives});
    CSMTPReplyReader reader(peer);
    EXPECT_EQ(ExpectSMTPReply(reader, c.Code, 1s), c.Passes);
}

INSTANTIATE_TEST_SUITE_P(
    SMTP, SMTPReply,
    testing::Values(ReplyCase{"one line", {"250 OK\r\n"}, "250", true},
                    ReplyCase{"another code", {"550 No such user\r\n"}, "250", false},
                    ReplyCase{"a code alone", {"354\r\n"}, "354", true},
                    ReplyCase{"a bare line feed", {"221 Bye\n"}, "221", true},
                    ReplyCase{"split inside the code", {"2", "20 mail.example ESMTP\r\n"}, "220", true},
                    ReplyCase{"split inside the line end", {"220 ready\r", "\n"}, "220", true},
                    ReplyCase{"several lines in one piece", {"250-mail.example\r\n250-SIZE\r\n250 HELP\r\n"}, "250",
                              true},
                    ReplyCase{"several lines in pieces", {"250-mail.ex", "ample\r\n250-SIZE\r", "\n250 HELP\r\n"},
                              "250", true},
                    ReplyCase{"a multi-line reply that never ends", {"250-mail.example\r\n250-SIZE\r\n"}, "250",
                              false},
                    ReplyCase{"a line that never ends", {"250 OK"}, "250", false},
                    ReplyCase{"no code", {"hello there\r\n"}, "220", false},
                    ReplyCase{"nothing at all", {}, "220", false}),
    CaseName());

TEST(SMTP, RepliesThatArriveTogetherAreReadOneByOne)
{
    CScriptedPeer peer({{"250-first\r\n250 last\r\n354 Go ahead\r\n"}});
    CSMTPReplyReader reader(peer);
    std::string reply;
    ASSERT_TRUE(reader.Read(reply, 1s));
    EXPECT_EQ(reply, "250-first\n250 last\n");
    ASSERT_TRUE(reader.Read(reply, 1s));
    EXPECT_EQ(reply, "354 Go ahead\n");
}

TEST(SMTP, AnEndlessReplyIsRefused)
{
    CScriptedPeer peer({Pieces(100, std::string(1000, 'x'))});
    CSMTPReplyReader reader(peer);
    std::string reply;
    EXPECT_FALSE(reader.Read(reply, 1s));
}

struct DataCase
{
    const char* Name;
    const char* Message;
    const char* Data;
};

class SMTPData : public testing::TestWithParam<DataCase>
{
};

TEST_P(SMTPData, EndsLinesWithCRLFAndDoublesLeadingDots)
{
    EXPECT_EQ(ToSMTPData(GetParam().Message), GetParam().Data);
}

INSTANTIATE_TEST_SUITE_P(
    SMTP, SMTPData,
    testing::Values(DataCase{"line feeds", "a\nb\n", "a\r\nb\r\n.\r\n"},
                    DataCase{"CR LF stays one line end", "a\r\nb\r\n", "a\r\nb\r\n.\r\n"},
                    DataCase{"a lone CR ends a line", "a\rb", "a\r\nb\r\n.\r\n"},
                    DataCase{"a last line without its end", "a", "a\r\n.\r\n"},
                    DataCase{"an empty message", "", ".\r\n"},
                    DataCase{"a line of one dot", "a\n.\nb\n", "a\r\n..\r\nb\r\n.\r\n"},
                    DataCase{"a dot starting the message", ".hidden\n", "..hidden\r\n.\r\n"},
                    DataCase{"dots inside a line stay", "a.b ..\n", "a.b ..\r\n.\r\n"},
                    DataCase{"a dot after a lone CR", "a\r.\r", "a\r\n..\r\n.\r\n"},
                    DataCase{"an attempt to end the data early", "x\r\n.\r\nQUIT\r\n",
                             "x\r\n..\r\nQUIT\r\n.\r\n"}),
    CaseName());

const CSMTPEnvelope kEnvelope{"CrashReporter", "editor@brelmark.example", "reports@brelmark.example"};

TEST(SMTPDialogue, EachCommandWaitsForTheReplyBeforeIt)
{
    CScriptedPeer peer({{"220 mail.example ESMTP\r\n"},
                        {"250 mail.example\r\n"},
                        {"250 OK\r\n"},
                        {"250 Accepted\r\n"},
                        {"354 Enter message, ending with \".\" on a line by itself\r\n"},
                        {"250 OK id=1\r\n"},
                        {"221 closing connection\r\n"}});
    ASSERT_TRUE(RunSMTPDialogue(peer, kEnvelope, "Subject: x\n\n.\n", 1s));
    const std::vector<std::string> expected{"",
                                            "HELO CrashReporter\r\n",
                                            "MAIL FROM:<editor@brelmark.example>\r\n",
                                            "RCPT TO:<reports@brelmark.example>\r\n",
                                            "DATA\r\n",
                                            "Subject: x\r\n\r\n..\r\n.\r\n",
                                            "QUIT\r\n"};
    EXPECT_EQ(peer.Heard, expected);
    EXPECT_EQ(peer.Unanswered(), "");
}

TEST(SMTPDialogue, ABadGreetingEndsItWithNothingSent)
{
    CScriptedPeer peer({{"554 No SMTP service here\r\n"}, {"250 OK\r\n"}});
    EXPECT_FALSE(RunSMTPDialogue(peer, kEnvelope, "text\n", 1s));
    EXPECT_EQ(peer.Heard, std::vector<std::string>{""});
    EXPECT_EQ(peer.Unanswered(), "");
}

TEST(SMTPDialogue, TheMessageWaitsForTheGoAhead)
{
    CScriptedPeer peer({{"220 ready\r\n"},
                        {"250 hello\r\n"},
                        {"250 OK\r\n"},
                        {"250 OK\r\n"},
                        {"503 Bad sequence\r\n"}});
    EXPECT_FALSE(RunSMTPDialogue(peer, kEnvelope, "Reply-To: <x@y.example>\n", 1s));
    ASSERT_EQ(peer.Heard.size(), 5u);
    EXPECT_EQ(peer.Heard[4], "DATA\r\n");
    EXPECT_EQ(peer.Unanswered(), "");
}

struct GoodbyeCase
{
    const char* Name;
    // The host's replies from the message on.
    std::vector<Pieces> Replies;
    bool Sent;
};

class SMTPGoodbye : public testing::TestWithParam<GoodbyeCase>
{
};

// Once the host has taken the message it is on its way, whatever becomes of
// QUIT; told as failed, the report would be sent again.
TEST_P(SMTPGoodbye, TheMessageIsSentOnceTheHostHasTakenIt)
{
    std::vector<Pieces> replies{{"220 ready\r\n"}, {"250 hello\r\n"}, {"250 OK\r\n"}, {"250 OK\r\n"},
                                {"354 go ahead\r\n"}};
    replies.insert(replies.end(), GetParam().Replies.begin(), GetParam().Replies.end());
    CScriptedPeer peer(replies);
    EXPECT_EQ(RunSMTPDialogue(peer, kEnvelope, "text\n", 1s), GetParam().Sent);
    EXPECT_EQ(peer.Heard.size(), 5u + GetParam().Replies.size());
}

INSTANTIATE_TEST_SUITE_P(
    SMTP, SMTPGoodbye,
    testing::Values(GoodbyeCase{"a goodbye", {{"250 queued\r\n"}, {"221 bye\r\n"}}, true},
                    GoodbyeCase{"another answer to QUIT", {{"250 queued\r\n"}, {"500 what?\r\n"}}, true},
                    GoodbyeCase{"silence after the message is taken", {{"250 queued\r\n"}}, true},
                    GoodbyeCase{"silence before it is taken", {}, false},
                    GoodbyeCase{"the message refused", {{"554 refused\r\n"}}, false}),
    CaseName());

TEST(SMTPDialogue, AServerThatGoesQuietFailsIt)
{
    CScriptedPeer peer({{"220 ready\r\n"}, {"250 hello\r\n"}});
    EXPECT_FALSE(RunSMTPDialogue(peer, kEnvelope, "text\n", 1s));
    EXPECT_EQ(peer.Unanswered(), "MAIL FROM:<editor@brelmark.example>\r\n");
}
}
