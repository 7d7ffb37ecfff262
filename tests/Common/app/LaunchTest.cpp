#include "Common/app/Launch.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <vector>

namespace
{
class LaunchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetURLLauncher([this](const wxString& url) {
            m_urls.push_back(url);
            return m_browserOpens;
        });
    }
    void TearDown() override { SetURLLauncher(nullptr); }

    std::vector<wxString> m_urls;
    bool m_browserOpens = true;
};

TEST_F(LaunchTest, URLsReachTheBrowserUnchanged)
{
    EXPECT_TRUE(LaunchURL("https://example.com/tessel?a=1&b=2"));
    EXPECT_EQ(m_urls, (std::vector<wxString>{"https://example.com/tessel?a=1&b=2"}));
}

TEST_F(LaunchTest, FilesOpenAsAbsoluteFileURLs)
{
    const wxString cwd = wxGetCwd();
    const struct
    {
        const char* Path;
        wxString URL;
    } cases[] = {
        {"docs/../help.html", "file://" + cwd + "/help.html"},
        {"/opt/tessel/share/help.html", "file:///opt/tessel/share/help.html"},
        // A backslash is part of a name here, not a separator.
        {"/opt/odd\\name.html", "file:///opt/odd%5cname.html"},
        // Left as they stand, "#" would start a fragment and "%" an escape.
        {"/opt/my help/a#b%c.html", "file:///opt/my%20help/a%23b%25c.html"},
    };
    for (const auto& c : cases)
    {
        m_urls.clear();
        EXPECT_TRUE(LaunchFile(c.Path));
        EXPECT_EQ(m_urls, (std::vector<wxString>{c.URL})) << c.Path;
    }
}

TEST_F(LaunchTest, SaysWhenNoBrowserTookTheURL)
{
    m_browserOpens = false;
    EXPECT_FALSE(LaunchURL("https://example.com/"));
    EXPECT_FALSE(LaunchFile("/opt/tessel/share/help.html"));
    EXPECT_EQ(m_urls.size(), 2u);
}
} // namespace
