#pragma once

#include "Common/crashreport/MailConnection.h"

#include <string>
#include <vector>

// A mail server played from a script: each reply is handed out in the
// pieces given, and what the client sent before each reply is kept, so
// that a test sees what was said in which turn. After the script it acts as
// a server that has gone quiet, as it does at a reply of no pieces.
class CScriptedPeer : public IMailConnection
{
public:
    explicit CScriptedPeer(std::vector<std::vector<std::string>> replies) : m_replies(std::move(replies)) {}

    bool Send(std::string_view bytes, std::chrono::milliseconds) override
    {
        m_sent.append(bytes);
        return true;
    }

    bool Receive(std::string& text, std::chrono::milliseconds) override
    {
        if (m_reply >= m_replies.size() || m_replies[m_reply].empty())
            return false;
        if (m_piece == 0)
        {
            Heard.push_back(m_sent.substr(m_mark));
            m_mark = m_sent.size();
        }
        text += m_replies[m_reply][m_piece];
        if (++m_piece == m_replies[m_reply].size())
        {
            ++m_reply;
            m_piece = 0;
        }
        return true;
    }

    // What the client sent after the last reply it was given.
    std::string Unanswered() const { return m_sent.substr(m_mark); }

    // What the client sent before each reply, in order.
    std::vector<std::string> Heard;

private:
    std::vector<std::vector<std::string>> m_replies;
    std::size_t m_reply = 0;
    std::size_t m_piece = 0;
    std::string m_sent;
    std::size_t m_mark = 0;
};
