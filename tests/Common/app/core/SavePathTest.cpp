#include "Common/app/SavePath.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct SavePathCase
{
    const char* Chosen;
    const char* Extension;
    const char* Expected; // null: refused, there is no name before the extension
};

void PrintTo(const SavePathCase& c, std::ostream* out)
{
    *out << '"' << c.Chosen << "\" with " << c.Extension;
}

class SavePaths : public testing::TestWithParam<SavePathCase>
{
};

TEST_P(SavePaths, EndWithTheExtensionOnce)
{
    const std::optional<wxString> path = SavePathWithExtension(GetParam().Chosen, GetParam().Extension);
    if (GetParam().Expected)
    {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, GetParam().Expected);
    }
    else
    {
        EXPECT_FALSE(path.has_value()) << *path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SavePaths,
    testing::Values(SavePathCase{"/home/u/bank", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank.blk", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank.blk \t", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank  ", ".blk", "/home/u/bank.blk"},
                    // Only the end of the name counts: the extension inside
                    // it would leave the file out of the Open dialog.
                    SavePathCase{"/home/u/my.blk.old", ".blk", "/home/u/my.blk.old.blk"},
                    SavePathCase{"/home/u/notes.syxold", ".syx", "/home/u/notes.syxold.syx"},
                    SavePathCase{"/home/u/syx", ".syx", "/home/u/syx.syx"},
                    // The folder's name is not the file's.
                    SavePathCase{"/home/u.blk/bank", ".blk", "/home/u.blk/bank.blk"},
                    SavePathCase{"/home/u/LIVE.BLK", ".blk", "/home/u/LIVE.BLK"},
                    SavePathCase{"/home/u/b", ".syx", "/home/u/b.syx"},
                    SavePathCase{"/home/u/b.Syx", ".syx", "/home/u/b.Syx"},
                    // A dot at the end is the extension's own.
                    SavePathCase{"/home/u/name.", ".syx", "/home/u/name.syx"},
                    SavePathCase{"/home/u/name. ", ".syx", "/home/u/name.syx"},
                    SavePathCase{"/home/u/name..", ".syx", "/home/u/name..syx"},
                    // Another kind's extension is no reason to leave it off.
                    SavePathCase{"/home/u/bank.syx", ".blk", "/home/u/bank.syx.blk"},
                    SavePathCase{"noext", ".syx", "noext.syx"},
                    // Nothing before the extension: no file a person would find.
                    SavePathCase{"/home/u/   ", ".syx", nullptr},
                    SavePathCase{"/home/u/", ".syx", nullptr},
                    SavePathCase{"/home/u/.syx", ".syx", nullptr},
                    SavePathCase{"/home/u/.SYX", ".syx", nullptr},
                    SavePathCase{"/home/u/ .syx", ".syx", nullptr},
                    SavePathCase{"/home/u/.", ".syx", nullptr},
                    SavePathCase{"/home/u/..", ".blk", nullptr},
                    SavePathCase{"", ".syx", nullptr}));
} // namespace
