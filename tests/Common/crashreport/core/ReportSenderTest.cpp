#include "Common/crashreport/ReportSender.h"
#include "tests/Common/crashreport/core/ListeningSocket.h"
#include "tests/Common/crashreport/core/LoopbackMailSettings.h"
#include "tests/Common/crashreport/gui/SMTPPeer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;

class ReportSenderTest : public testing::Test
{
protected:
    void SetUp() override { m_folder.Write("report.log", {'l', 'o', 'g', '\n'}); }
    void TearDown() override { CReportSender::SetMailer(nullptr); }

    static CMailSettings Settings(int port)
    {
        CMailSettings settings = LoopbackMailSettings(port);
        // Longer than any test waits: the send ends by giving up.
        settings.ReplyTimeLimit = 30s;
        return settings;
    }

    CReportRequest Request() const
    {
        return {"", "Tessel Editor Crash Report", "It stopped.", m_folder.Path("report.log").string(), ""};
    }

    // Starts a send; its outcome, and the thread it came on, arrive in the
    // promise.
    std::unique_ptr<CReportSender> Start(int port)
    {
        return std::make_unique<CReportSender>(Settings(port), Request(), [this](bool sent) {
            m_outcome.set_value({sent, std::this_thread::get_id()});
        });
    }

    CTempFolder m_folder;
    std::promise<std::pair<bool, std::thread::id>> m_outcome;
};

TEST_F(ReportSenderTest, MailsOnAThreadOfItsOwnAndTellsTheOutcome)
{
    CSMTPPeer server;
    ASSERT_NE(server.Port(), 0);
    auto outcome = m_outcome.get_future();
    const auto sender = Start(server.Port());
    ASSERT_EQ(outcome.wait_for(20s), std::future_status::ready);
    const auto [sent, thread] = outcome.get();
    EXPECT_TRUE(sent);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_NE(server.Heard().find("\r\nIt stopped.\r\n"), std::string::npos);
}

TEST_F(ReportSenderTest, GivingUpEndsASendToASilentHostLongBeforeItsTimeLimit)
{
    CListeningSocket silent;
    ASSERT_NE(silent.Port(), 0);
    auto outcome = m_outcome.get_future();
    const auto start = std::chrono::steady_clock::now();
    auto sender = Start(silent.Port());
    // The caller is not held up by the host that does not answer.
    EXPECT_EQ(outcome.wait_for(300ms), std::future_status::timeout);
    sender.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_EQ(outcome.wait_for(0s), std::future_status::ready);
    EXPECT_FALSE(outcome.get().first);
}

// Whoever gives the send up learns what became of it, also when the mail
// host took the report just as the send was given up, before done is
// heard of: a report that went is not offered again.
TEST_F(ReportSenderTest, StopSaysWhetherTheReportWentAsItWasGivenUp)
{
    for (const bool went : {true, false})
    {
        SCOPED_TRACE(went ? "taken as it was given up" : "given up");
        std::promise<void> started;
        CReportSender::SetMailer([&](const CMailSettings&, const CReportRequest&, const std::atomic<bool>* cancel) {
            started.set_value();
            while (!cancel->load())
                std::this_thread::sleep_for(1ms);
            return went;
        });
        auto outcome = m_outcome.get_future();
        const auto sender = Start(0);
        started.get_future().wait();
        EXPECT_EQ(sender->Stop(), went);
        ASSERT_EQ(outcome.wait_for(0s), std::future_status::ready);
        EXPECT_EQ(outcome.get().first, went);
        m_outcome = {};
    }
}

TEST_F(ReportSenderTest, StopAfterTheSendEndedSaysHowItEnded)
{
    for (const bool went : {true, false})
    {
        CReportSender::SetMailer([&](const CMailSettings&, const CReportRequest&, const std::atomic<bool>*) { return went; });
        auto outcome = m_outcome.get_future();
        const auto sender = Start(0);
        outcome.wait();
        EXPECT_EQ(sender->Stop(), went);
        m_outcome = {};
    }
}
}
