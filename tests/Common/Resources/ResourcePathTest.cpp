#include "Common/Resources/ResourcePath.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>


namespace
{
class ResourcePathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_temp.Path();
        m_environment.Set("TESSEL_RESOURCES", m_folder.string());
    }

    wxString Make(const wxString& fileName)
    {
        const wxString path = wxFileName(m_folder.string(), fileName).GetFullPath();
        wxFile(path, wxFile::write).Write("x");
        return path;
    }

    CTempFolder m_temp;
    std::filesystem::path m_folder;
    CScopedEnvironment m_environment;
};

TEST_F(ResourcePathTest, FindsAFileInTheNamedFolder)
{
    const wxString path = Make("help.html");
    EXPECT_EQ(GetResourcePath("help", "html"), path);
    EXPECT_EQ(GetResourcePath("help", "HTML"), path);
}

TEST_F(ResourcePathTest, TriesTheThreeCaseVariantsInOrder)
{
    const wxString upperExtension = Make("Font.PNG");
    EXPECT_EQ(GetResourcePath("Font", "png"), upperExtension);
    const wxString lowerName = Make("factorysettings.BLK");
    EXPECT_EQ(GetResourcePath("FactorySettings", "blk"), lowerName);
    const wxString exact = Make("Font.png");
    EXPECT_EQ(GetResourcePath("Font", "png"), exact);
}

TEST_F(ResourcePathTest, MissingResourceGivesEmptyText)
{
    EXPECT_TRUE(GetResourcePath("Nothing", "png").empty());
    Make("Background.png");
    EXPECT_TRUE(GetResourcePath("Background", "jpg").empty());
}

TEST_F(ResourcePathTest, NamesThatLeaveTheFolderAreRefused)
{
    std::filesystem::create_directories(m_folder / "sub");
    Make("sub/inner.png");
    EXPECT_TRUE(GetResourcePath("sub/inner", "png").empty());
    EXPECT_TRUE(GetResourcePath("../etc/passwd", "").empty());
    EXPECT_TRUE(GetResourcePath("", "png").empty());
}

TEST(ResourceFolders, WithoutTheVariableLooksBesideTheProgramThenInShare)
{
    const wxArrayString folders = [] {
        CScopedEnvironment environment;
        environment.Unset("TESSEL_RESOURCES");
        return GetResourceFolders();
    }();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_TRUE(folders[0].EndsWith("/resources")) << folders[0];
    EXPECT_TRUE(folders[1].EndsWith("/share/tessel-editor")) << folders[1];
    EXPECT_FALSE(folders[1].Contains("..")) << folders[1];
}
} // namespace
