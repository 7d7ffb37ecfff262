#include "Common/model/TemplateFileRecord.h"

#include "Common/model/SysExStream.h"

#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
using namespace SysExBytes;

const Bytes kTemplate = SarnixDumpBytes::FactoryDump();

Bytes Without(Bytes bytes, std::size_t at)
{
    bytes.erase(bytes.begin() + static_cast<long>(at));
    return bytes;
}

struct FileCase
{
    const char* What;
    Bytes File;
    bool MayWriteOver;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.What;
}

class FileContents : public testing::TestWithParam<FileCase>
{
};

// Taken from a file that holds the bytes and looked at again unchanged: only
// one whole message and nothing more may be written over.
TEST_P(FileContents, OnlyOneWholeMessageAndNothingMoreMayBeWrittenOver)
{
    const FileCase& c = GetParam();
    CTempFolder folder;
    folder.Write("kept.syx", c.File);
    CTemplateFileRecord record;
    record.Take(folder.File("kept.syx"));
    EXPECT_EQ(record.MayWriteOver(folder.File("kept.syx")), c.MayWriteOver);
    EXPECT_EQ(CTemplateFileRecord::IsOneMessage(c.File), c.MayWriteOver);
    // Taken as written, the same.
    CTemplateFileRecord written;
    written.Take(c.File);
    EXPECT_EQ(written.MayWriteOver(folder.File("kept.syx")), c.MayWriteOver);
    EXPECT_EQ(folder.Read("kept.syx"), c.File);
}

const Bytes kSecond = SysExBytes::Message(300, 5);

INSTANTIATE_TEST_SUITE_P(
    Files, FileContents,
    testing::Values(FileCase{"TheTemplate", kTemplate, true},
                    FileCase{"ShortMessagesAfter", Concat({kTemplate, {0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41}}), false},
                    FileCase{"ARealTimeByteAfter", Concat({kTemplate, {0xF8}}), false},
                    FileCase{"ATextNoteAfter", Concat({kTemplate, Text("knob 7 at 64\n")}), false},
                    FileCase{"ALineEndAfter", Concat({kTemplate, Text("\n")}), false},
                    FileCase{"TheTailOfAMessageAfter", Concat({kTemplate, {0x01, 0x02, 0xF7}}), false},
                    FileCase{"AnEndByteAfter", Concat({kTemplate, {0xF7}}), false},
                    FileCase{"TextBefore", Concat({Text("kit\n"), kTemplate}), false},
                    FileCase{"ARealTimeByteBefore", Concat({{0xFE}, kTemplate}), false},
                    FileCase{"ASecondMessageWhole", Concat({kTemplate, kSecond}), false},
                    FileCase{"ASecondMessageCutShort", Concat({kTemplate, Slice(kSecond, 0, 100)}), false},
                    FileCase{"AStartByteAfter", Concat({kTemplate, {0xF0}}), false},
                    FileCase{"ASecondTemplate", Concat({kTemplate, kTemplate}), false},
                    // A template that lost its end byte runs on into the next message:
                    // one message from the first F0 to the last F7, a start inside.
                    FileCase{"ATemplateWithoutItsEndByteAndASecondMessage",
                             Concat({Without(kTemplate, kTemplate.size() - 1), kSecond}), false},
                    FileCase{"ATemplateWithAStartByteInside", Concat({Slice(kTemplate, 0, 2000), kTemplate}), false},
                    FileCase{"ATemplateWithAnEndByteInside",
                             Concat({Slice(kTemplate, 0, 2000), {0xF7}, Slice(kTemplate, 2001, 2111)}), false},
                    FileCase{"ATemplateWithoutItsEndByte", Without(kTemplate, kTemplate.size() - 1), false},
                    FileCase{"ATemplateWithoutItsStartByte", Without(kTemplate, 0), false},
                    FileCase{"AnEmptyFile", {}, false}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.What; });

// What becomes of the file after it was taken.
TEST(TemplateFileRecord, AFileThatHasGoneMayBeWrittenAndOneChangedSinceMayNot)
{
    CTempFolder folder;
    const wxFileName file = folder.File("kept.syx");
    Bytes other = kTemplate;
    other[20] = 'X';
    const struct
    {
        const char* What;
        std::function<void()> Change;
        bool MayWriteOver;
    } cases[] = {
        {"unchanged", [] {}, true},
        {"gone", [&] { std::filesystem::remove(folder.Path("kept.syx")); }, true},
        {"another template", [&] { folder.Write("kept.syx", other); }, false},
        {"a byte added",
         [&] {
             folder.Write("kept.syx", Concat({kTemplate, {0xF8}}));
         },
         false},
        {"cut short", [&] { folder.Write("kept.syx", Slice(kTemplate, 0, 4000)); }, false},
        {"emptied", [&] { folder.Write("kept.syx", {}); }, false},
        // Anything but a file the write itself refuses and names.
        {"a folder",
         [&] {
             std::filesystem::remove(folder.Path("kept.syx"));
             std::filesystem::create_directory(folder.Path("kept.syx"));
         },
         true},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(folder.Path("kept.syx"));
        folder.Write("kept.syx", kTemplate);
        CTemplateFileRecord record;
        record.Take(file);
        c.Change();
        EXPECT_EQ(record.MayWriteOver(file), c.MayWriteOver) << c.What;
    }
}

TEST(TemplateFileRecord, NothingTakenOrForgottenMayBeWrittenOverWhileTheFileIsThere)
{
    CTempFolder folder;
    folder.Write("kept.syx", kTemplate);
    const wxFileName file = folder.File("kept.syx");
    CTemplateFileRecord record;
    EXPECT_FALSE(record.MayWriteOver(file));
    record.Take(file);
    record.Forget();
    EXPECT_FALSE(record.MayWriteOver(file));
    // Taken from a file that is not there, nothing is kept.
    record.Take(folder.File("missing.syx"));
    EXPECT_FALSE(record.MayWriteOver(file));
    EXPECT_TRUE(record.MayWriteOver(folder.File("missing.syx")));
}

// A file longer than any message the editor reads is never one template,
// and is read no further than that to tell.
TEST(TemplateFileRecord, AFileLongerThanAnyMessageIsNotTaken)
{
    CTempFolder folder;
    Bytes huge = SysExBytes::Message(3 * CSysExStream::kMaxReadLength, 1);
    folder.Write("huge.syx", huge);
    CTemplateFileRecord record;
    record.Take(folder.File("huge.syx"));
    EXPECT_FALSE(record.MayWriteOver(folder.File("huge.syx")));
}
} // namespace
