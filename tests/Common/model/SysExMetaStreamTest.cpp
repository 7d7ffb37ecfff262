#include "Common/model/SysExMetaStream.h"

#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace SysExBytes;

std::vector<Bytes> Contents(const CSysExMetaStream& stream)
{
    std::vector<Bytes> all;
    for (const CSysExStream& message : stream.GetMessages())
        all.push_back(message.Bytes());
    return all;
}

TEST(SysExMetaStream, ReadsMessagesBackToBack)
{
    CTempFolder folder;
    const Bytes a = Message(6, 1), b = Message(300, 2), c = Message(4112, 3);
    folder.Write("m.syx", Concat({a, b, c}));
    CSysExMetaStream stream;
    ASSERT_TRUE(stream.ReadFromFile(folder.File("m.syx")));
    EXPECT_EQ(Contents(stream), (std::vector<Bytes>{a, b, c}));
}

// Junk longer than the message after it once made the reader come back to
// that message again and again.
TEST(SysExMetaStream, JunkAroundAndBetweenMessagesIsSkippedAndNothingIsReadTwice)
{
    CTempFolder folder;
    const Bytes a = Message(6, 1), b = Message(7, 2), c = Message(5, 3);
    const Bytes junk(40, 0x41);
    folder.Write("m.syx", Concat({junk, a, Text("between"), b, junk, junk, c, Text("tail")}));
    CSysExMetaStream stream;
    ASSERT_TRUE(stream.ReadFromFile(folder.File("m.syx")));
    EXPECT_EQ(Contents(stream), (std::vector<Bytes>{a, b, c}));
}

TEST(SysExMetaStream, StopsAtAMessageWithoutEnd)
{
    CTempFolder folder;
    const Bytes a = Message(6, 1), b = Message(8, 2);
    folder.Write("m.syx", Concat({a, b, Bytes{0xF0, 0x01, 0x02}}));
    CSysExMetaStream stream;
    EXPECT_TRUE(stream.ReadFromFile(folder.File("m.syx")));
    EXPECT_EQ(Contents(stream), (std::vector<Bytes>{a, b}));
}

TEST(SysExMetaStream, StopsAtABrokenMessage)
{
    CTempFolder folder;
    const Bytes a = Message(6, 1), c = Message(8, 2);
    // A start byte inside the second message makes it invalid.
    folder.Write("m.syx", Concat({a, Bytes{0xF0, 0x01, 0x02, 0x03, 0xF0, 0x04, 0xF7}, c}));
    CSysExMetaStream stream;
    EXPECT_TRUE(stream.ReadFromFile(folder.File("m.syx")));
    EXPECT_EQ(Contents(stream), (std::vector<Bytes>{a}));
}

TEST(SysExMetaStream, FileWithoutMessagesFails)
{
    CTempFolder folder;
    folder.Write("empty.syx", {});
    folder.Write("text.syx", Text("nothing to see"));
    CSysExMetaStream stream;
    stream.GetMessages().push_back(CSysExStream(Message(6)));
    EXPECT_FALSE(stream.ReadFromFile(folder.File("empty.syx")));
    EXPECT_TRUE(stream.GetMessages().empty());
    EXPECT_FALSE(stream.ReadFromFile(folder.File("text.syx")));
    EXPECT_FALSE(stream.ReadFromFile(folder.File("missing.syx")));
    EXPECT_TRUE(stream.GetMessages().empty());
}

TEST(SysExMetaStream, IsValidNeedsEveryMessageValid)
{
    CSysExMetaStream stream;
    EXPECT_TRUE(stream.IsValid());
    stream.GetMessages().push_back(CSysExStream(Message(6)));
    EXPECT_TRUE(stream.IsValid());
    stream.GetMessages().push_back(CSysExStream({0xF0, 0x01, 0xF7}));
    EXPECT_FALSE(stream.IsValid());
}

// A subclass's own test decides the result of reading.
class CFirstByteSevenIs7F : public CSysExMetaStream
{
public:
    bool IsValid() const override
    {
        return !m_messages.empty() && m_messages[0].size() > 7 && m_messages[0][7] == 0x7F;
    }
};

TEST(SysExMetaStream, ReadingAppliesTheSubclassTest)
{
    CTempFolder folder;
    Bytes marked = Message(12);
    marked[7] = 0x7F;
    folder.Write("good.syx", marked);
    folder.Write("bad.syx", Message(12));
    CFirstByteSevenIs7F stream;
    EXPECT_TRUE(stream.ReadFromFile(folder.File("good.syx")));
    EXPECT_FALSE(stream.ReadFromFile(folder.File("bad.syx")));
    EXPECT_EQ(stream.GetMessages().size(), 1u);
}
}
