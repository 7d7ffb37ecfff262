#include "Common/app/OpenTemplates.h"

#include "tests/support/FakeTemplate.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each template is known by its name; one with a path has a file too.
std::unique_ptr<CEditorTemplate> Named(const std::string& name, const std::string& path = "")
{
    auto editorTemplate = std::make_unique<CFakeTemplate>();
    editorTemplate->SetName(name);
    if (!path.empty())
    {
        editorTemplate->SetHasFile(true);
        editorTemplate->SetFileName(path);
    }
    return editorTemplate;
}

// The names in list order, blank-separated.
std::string Order(const COpenTemplates& open)
{
    std::string order;
    for (int i = 0; i < open.GetCount(); ++i)
        order += (i ? " " : "") + open.Get(i)->GetName().ToStdString();
    return order;
}

std::string Current(const COpenTemplates& open)
{
    return open.GetCurrent() ? open.GetCurrent()->GetName().ToStdString() : "";
}

// Runs steps written as "+A" (add A), "select N", "front", "remove" and
// "replace N X" (X in place of the template at N); a removed or replaced
// template's name is appended to removed.
void RunSteps(COpenTemplates& open, const std::vector<std::string>& steps, std::string& removed)
{
    for (const std::string& step : steps)
    {
        std::istringstream words(step);
        std::string verb;
        words >> verb;
        if (verb[0] == '+')
        {
            open.Add(Named(verb.substr(1)));
        }
        else if (verb == "select")
        {
            int index = 0;
            words >> index;
            open.Select(index);
        }
        else if (verb == "front")
        {
            open.MoveCurrentToFront();
        }
        else if (verb == "remove")
        {
            if (const auto gone = open.RemoveCurrent())
                removed += gone->GetName().ToStdString();
        }
        else if (verb == "replace")
        {
            int index = 0;
            std::string name;
            words >> index >> name;
            removed += open.Replace(index, Named(name))->GetName().ToStdString();
        }
        else
        {
            FAIL() << "unknown step " << step;
        }
    }
}

struct ListCase
{
    const char* Rule;
    std::vector<std::string> Steps;
    const char* Order;
    const char* Current;
    const char* Removed;
};

const ListCase kListCases[] = {
    {"nothing open, nothing current", {}, "", "", ""},
    {"each new template goes first and becomes current", {"+A", "+B", "+C"}, "C B A", "C", ""},
    {"selecting keeps the order", {"+A", "+B", "+C", "select 2"}, "C B A", "A", ""},
    {"a negative index makes none current", {"+A", "+B", "select -1"}, "B A", "", ""},
    {"the current one moves to the front, the others keep their order",
     {"+A", "+B", "+C", "+D", "select 2", "front"}, "B D C A", "B", ""},
    {"moving the first one to the front changes nothing", {"+A", "+B", "front"}, "B A", "B", ""},
    {"with none current nothing moves", {"+A", "+B", "select -1", "front"}, "B A", "", ""},
    {"removing the current one makes the first current", {"+A", "+B", "+C", "select 1", "remove"}, "C A", "C", "B"},
    {"removing the first one makes the next first current", {"+A", "+B", "remove"}, "A", "A", "B"},
    {"removing the only one leaves none current", {"+A", "remove"}, "", "", "A"},
    {"with none current nothing is removed", {"+A", "select -1", "remove"}, "A", "", ""},
    {"a replacement takes the place and stays current", {"+A", "+B", "+C", "select 1", "replace 1 X"}, "C X A",
     "X", "B"},
    {"a replacement elsewhere leaves the current one", {"+A", "+B", "replace 1 X"}, "B X", "B", "A"},
};

class OpenTemplatesListTest : public testing::TestWithParam<ListCase>
{
};

TEST_P(OpenTemplatesListTest, KeepsTheOrderAndTheCurrentTemplate)
{
    const ListCase& c = GetParam();
    COpenTemplates open;
    std::string removed;
    RunSteps(open, c.Steps, removed);
    EXPECT_EQ(Order(open), c.Order);
    EXPECT_EQ(Current(open), c.Current);
    EXPECT_EQ(removed, c.Removed);
}

INSTANTIATE_TEST_SUITE_P(Rules, OpenTemplatesListTest, testing::ValuesIn(kListCases));

TEST(OpenTemplatesTest, SelectingPastTheEndIsRefusedAndChangesNothing)
{
    COpenTemplates open;
    open.Add(Named("A"));
    open.Add(Named("B"));
    EXPECT_THROW(open.Select(2), std::out_of_range);
    EXPECT_EQ(open.GetCurrentIndex(), 0);
}

struct CycleCase
{
    int Count;
    int Start;
    std::vector<int> Next; // the current index after each step
};

class OpenTemplatesCycleTest : public testing::TestWithParam<CycleCase>
{
};

TEST_P(OpenTemplatesCycleTest, GoesToTheNextAndFromTheLastToTheFirst)
{
    const CycleCase& c = GetParam();
    COpenTemplates open;
    for (int i = 0; i < c.Count; ++i)
        open.Add(Named(std::string(1, static_cast<char>('A' + i))));
    open.Select(c.Start);
    std::vector<int> visited;
    for (std::size_t step = 0; step < c.Next.size(); ++step)
    {
        open.Select(open.GetNextIndex());
        visited.push_back(open.GetCurrentIndex());
    }
    EXPECT_EQ(visited, c.Next);
}

INSTANTIATE_TEST_SUITE_P(Steps, OpenTemplatesCycleTest,
                         testing::Values(CycleCase{3, 0, {1, 2, 0, 1}}, CycleCase{3, 2, {0}},
                                         CycleCase{2, 1, {0, 1}}, CycleCase{1, 0, {0, 0}},
                                         CycleCase{0, -1, {-1}}, CycleCase{2, -1, {0, 1}}));

struct PathCase
{
    const char* Rule;
    int Current;
    const char* Path;
    int Found;
    bool OpenElsewhere;
};

// Open, first to last: "/t/one.syx", a template without a file named
// "Two" (its file name "Two.syx"), "/t/one.syx" again, "/t/Three.syx".
const PathCase kPathCases[] = {
    {"the first of two with the path is found", 1, "/t/one.syx", 0, true},
    {"the other one with the path counts when the first is current", 0, "/t/one.syx", 0, true},
    {"a template without a file is found by its made-up name", 0, "Two.syx", 1, true},
    {"its own path is not open elsewhere", 3, "/t/Three.syx", 3, false},
    {"paths compare with their case", 0, "/t/three.syx", -1, false},
    {"only the whole path matches", 0, "one.syx", -1, false},
    {"with none current every template counts", -1, "/t/Three.syx", 3, true},
};

class OpenTemplatesPathTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(OpenTemplatesPathTest, FindsTemplatesByTheirExactFileName)
{
    const PathCase& c = GetParam();
    COpenTemplates open;
    open.Add(Named("Three", "/t/Three.syx"));
    open.Add(Named("One again", "/t/one.syx"));
    open.Add(Named("Two"));
    open.Add(Named("One", "/t/one.syx"));
    open.Select(c.Current);
    EXPECT_EQ(open.Find(c.Path), c.Found);
    EXPECT_EQ(open.IsFileOpen(c.Path, open.GetCurrent()), c.OpenElsewhere);
}

INSTANTIATE_TEST_SUITE_P(Rules, OpenTemplatesPathTest, testing::ValuesIn(kPathCases));

// A save from elsewhere than the main window's Save As skips no template:
// the current one's file is as open as the others'.
TEST(OpenTemplatesTest, OnlyTheTemplateSavedMayHaveTheFile)
{
    COpenTemplates open;
    open.Add(Named("Three", "/t/Three.syx"));
    open.Add(Named("One", "/t/one.syx"));
    open.Select(1);
    CEditorTemplate* three = open.Get(1);
    CEditorTemplate* one = open.Get(0);
    EXPECT_TRUE(open.IsFileOpen("/t/Three.syx"));
    EXPECT_TRUE(open.IsFileOpen("/t/one.syx"));
    EXPECT_FALSE(open.IsFileOpen("/t/Three.syx", three));
    EXPECT_TRUE(open.IsFileOpen("/t/Three.syx", one));
    // Which template is current plays no part.
    open.Select(0);
    EXPECT_TRUE(open.IsFileOpen("/t/one.syx"));
    EXPECT_FALSE(open.IsFileOpen("/t/one.syx", one));
    EXPECT_FALSE(open.IsFileOpen("/t/other.syx"));
}

struct SameFileCase
{
    const char* Rule;
    const char* Opened; // the open template's path, in the test's folder
    const char* Asked;  // the path asked about; "./" first: from the working folder
    bool Same;
};

// The folder holds a/one.syx, other.syx, link.syx (a link to a/one.syx),
// hard.syx (a second name of a/one.syx), b/ and alink (a link to a/).
const SameFileCase kSameFileCases[] = {
    {"the same path", "a/one.syx", "a/one.syx", true},
    {"a link to the file", "a/one.syx", "link.syx", true},
    {"the file behind the link it was opened by", "link.syx", "a/one.syx", true},
    {"a second name of the file", "a/one.syx", "hard.syx", true},
    {"a way through another folder", "a/one.syx", "b/../a/one.syx", true},
    {"a dot on the way", "a/one.syx", "a/./one.syx", true},
    {"from the working folder", "a/one.syx", "./a/one.syx", true},
    {"a file gone since, by another way", "a/gone.syx", "b/../a/gone.syx", true},
    {"a file not there yet, through a linked folder", "a/new.syx", "alink/new.syx", true},
    {"another file", "a/one.syx", "other.syx", false},
    {"another case is another file", "a/one.syx", "a/ONE.syx", false},
    {"another missing file", "a/gone.syx", "a/gone2.syx", false},
};

void PrintTo(const SameFileCase& c, std::ostream* out)
{
    *out << c.Rule;
}

class OpenTemplatesSameFileTest : public testing::TestWithParam<SameFileCase>
{
};

TEST_P(OpenTemplatesSameFileTest, FindsATemplateByItsFileHoweverThePathIsSpelt)
{
    const SameFileCase& c = GetParam();
    CTempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "b");
    folder.Write("a/one.syx", {0xF0, 0xF7});
    folder.Write("other.syx", {0xF0, 0xF7});
    std::filesystem::create_symlink(root / "a" / "one.syx", root / "link.syx");
    std::filesystem::create_hard_link(root / "a" / "one.syx", root / "hard.syx");
    std::filesystem::create_directory_symlink(root / "a", root / "alink");
    const std::string asked = c.Asked;
    const std::filesystem::path askedPath =
        asked.rfind("./", 0) == 0 ? std::filesystem::relative(root / asked.substr(2)) : root / asked;

    COpenTemplates open;
    open.Add(Named("Other", (root / "other-open.syx").string()));
    open.Add(Named("Opened", (root / c.Opened).string()));
    open.Add(Named("New"));
    open.Select(2);
    EXPECT_EQ(open.Find(askedPath.string()), c.Same ? 1 : -1);
    EXPECT_EQ(open.IsFileOpen(askedPath.string()), c.Same);
    // The template being saved may keep its own file.
    EXPECT_FALSE(open.IsFileOpen(askedPath.string(), open.Get(1)));
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenTemplatesSameFileTest, testing::ValuesIn(kSameFileCases),
                         [](const testing::TestParamInfo<SameFileCase>& info) {
                             std::string name;
                             for (const char* c = info.param.Rule; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
} // namespace
