#include "Common/app/SavePath.h"

#include <gtest/gtest.h>

namespace
{
struct SavePathCase
{
    const char* Chosen;
    const char* Extension;
    const char* Expected;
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
    EXPECT_EQ(SavePathWithExtension(GetParam().Chosen, GetParam().Extension), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SavePaths,
    testing::Values(SavePathCase{"/home/u/bank", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank.blk", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank.blk \t", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/bank  ", ".blk", "/home/u/bank.blk"},
                    SavePathCase{"/home/u/my.blk.old", ".blk", "/home/u/my.blk.old"},
                    // The folder's name is not the file's.
                    SavePathCase{"/home/u.blk/bank", ".blk", "/home/u.blk/bank.blk"},
                    SavePathCase{"/home/u/LIVE.BLK", ".blk", "/home/u/LIVE.BLK"},
                    SavePathCase{"/home/u/b", ".syx", "/home/u/b.syx"},
                    SavePathCase{"/home/u/b.Syx", ".syx", "/home/u/b.Syx"},
                    // Another kind's extension is no reason to leave it off.
                    SavePathCase{"/home/u/bank.syx", ".blk", "/home/u/bank.syx.blk"},
                    SavePathCase{"noext", ".syx", "noext.syx"}));
} // namespace
