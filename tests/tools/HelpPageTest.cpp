#include "tests/tools/ResourceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
std::string ReadHelpPage()
{
    std::ifstream file(ResourcePath("help.html"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(HelpPage, EveryContentsLinkLeadsToASection)
{
    const std::string page = ReadHelpPage();
    ASSERT_FALSE(page.empty());
    const std::set<std::string> ids = Matches(page, std::regex("id=\"([^\"]+)\""));
    const std::set<std::string> links = Matches(page, std::regex("href=\"#([^\"]+)\""));
    EXPECT_GE(links.size(), 10u);
    for (const std::string& link : links)
        EXPECT_TRUE(ids.count(link)) << "#" << link;
}

TEST(HelpPage, NeedsNothingFromOutside)
{
    // The page opens from the program's folder, perhaps without a network.
    const std::string page = ReadHelpPage();
    ASSERT_FALSE(page.empty());
    for (const char* reference : {"src=", "<link", "url(", "@import", "http:", "https:", "href=\"/"})
        EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    const std::set<std::string> targets = Matches(page, std::regex("href=\"([^\"]*)\""));
    for (const std::string& target : targets)
        EXPECT_EQ(target.rfind('#', 0), 0u) << target;
}
}
