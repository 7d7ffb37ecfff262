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
        SetURLLauncher([this](const wxString& url) { m_urls.push_back(url); });
    }
    void TearDown() override { SetURLLauncher(nullptr); }

    std::vector<wxString> m_urls;
};

TEST_F(LaunchTest, URLsReachTheBrowserUnchanged)
{
    LaunchURL("https://example.com/tessel?a=1&b=2");
    EXPECT_EQ(m_urls, (std::vector<wxString>{"https://example.com/tessel?a=1&b=2"}));
}

TEST_F(LaunchTest, FilesOpenAsAbsoluteFileURLs)
{
    const wxString cwd = wxGetCwd();
    LaunchFile("docs/../help.html");
    LaunchFile("/opt/tessel/share/help.html");
    LaunchFile("/opt/odd\\name.html");
    ASSERT_EQ(m_urls.size(), 3u);
    EXPECT_EQ(m_urls[0], "file://" + cwd + "/help.html");
    EXPECT_EQ(m_urls[1], "file:///opt/tessel/share/help.html");
    EXPECT_EQ(m_urls[2], "file:///opt/odd/name.html");
}
} // namespace
