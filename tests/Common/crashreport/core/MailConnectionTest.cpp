#include "Common/crashreport/MailConnection.h"
#include "tests/Common/crashreport/core/ListeningSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>

namespace
{
using namespace std::chrono_literals;

TEST(MailConnection, ConnectsToAListeningPort)
{
    CListeningSocket server;
    ASSERT_NE(server.Port(), 0);
    EXPECT_NE(ConnectToMailHost("127.0.0.1", server.Port(), 2s), nullptr);
    EXPECT_TRUE(server.HasPendingConnection());
}

TEST(MailConnection, TriesEveryAddressOfTheHost)
{
    // "localhost" may name ::1 first, where nothing listens.
    CListeningSocket server;
    ASSERT_NE(server.Port(), 0);
    EXPECT_NE(ConnectToMailHost("localhost", server.Port(), 2s), nullptr);
}

TEST(MailConnection, FailsWithoutAServer)
{
    int port = 0;
    {
        CListeningSocket closed;
        port = closed.Port();
    }
    ASSERT_NE(port, 0);
    EXPECT_EQ(ConnectToMailHost("127.0.0.1", port, 2s), nullptr);
    EXPECT_EQ(ConnectToMailHost("", 25, 2s), nullptr);
    EXPECT_EQ(ConnectToMailHost("127.0.0.1", 0, 2s), nullptr);
    EXPECT_EQ(ConnectToMailHost("no-such-host.invalid", 25, 2s), nullptr);
}

TEST(MailConnection, AConnectionThatHangsIsGivenUp)
{
    // With its queue full, the server drops further connection requests,
    // and the client waits for an answer that never comes.
    CListeningSocket server(0);
    ASSERT_NE(server.Port(), 0);
    const auto first = ConnectToMailHost("127.0.0.1", server.Port(), 2s);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<IMailConnection> next;
    for (int i = 0; i < 4 && (next = ConnectToMailHost("127.0.0.1", server.Port(), 300ms)); ++i)
        ;
    EXPECT_EQ(next, nullptr);
}

TEST(MailConnection, ASilentServerEndsAReceiveAtItsTimeLimit)
{
    CListeningSocket server;
    ASSERT_NE(server.Port(), 0);
    const auto connection = ConnectToMailHost("127.0.0.1", server.Port(), 2s);
    ASSERT_NE(connection, nullptr);
    std::string text;
    EXPECT_FALSE(connection->Receive(text, 200ms));
    EXPECT_TRUE(connection->Send("HELO x\r\n", 200ms));
}

TEST(MailConnection, AConnectionGivenUpStopsWaitingAndSendsNothingMore)
{
    CListeningSocket server;
    ASSERT_NE(server.Port(), 0);
    std::atomic<bool> cancel{false};
    const auto connection = ConnectToMailHost("127.0.0.1", server.Port(), 2s, &cancel);
    ASSERT_NE(connection, nullptr);
    std::thread giveUp([&cancel] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    EXPECT_FALSE(connection->Receive(text, 30s));
    // Long before its own time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    giveUp.join();
    EXPECT_FALSE(connection->Send("QUIT\r\n", 2s));
    EXPECT_EQ(ConnectToMailHost("127.0.0.1", server.Port(), 2s, &cancel), nullptr);
}
}
