#include "Common/model/MetaCommand.h"
#include "tests/support/LoggingCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

CMetaCommand MakeThree(Log& log, bool secondRefreshes = true, int* destroyed = nullptr)
{
    CMetaCommand meta("Paste Controls");
    meta.Add(std::make_unique<CLoggingCommand>("a", log, true, destroyed));
    meta.Add(std::make_unique<CLoggingCommand>("b", log, secondRefreshes, destroyed));
    meta.Add(std::make_unique<CLoggingCommand>("c", log, true, destroyed));
    return meta;
}

TEST(MetaCommand, ExecutesInOrderAndUndoesInReverse)
{
    Log log;
    CMetaCommand meta = MakeThree(log);
    meta.Execute();
    meta.UnExecute();
    EXPECT_EQ(log, (Log{"do a", "do b", "do c", "undo c", "undo b", "undo a"}));
}

TEST(MetaCommand, RefreshesInOrderAfterUndoAndInReverseAfterExecute)
{
    Log log;
    CMetaCommand meta = MakeThree(log);
    EXPECT_TRUE(meta.RefreshDialog(true));
    EXPECT_TRUE(meta.RefreshDialog(false));
    EXPECT_EQ(log, (Log{"refresh-undo a", "refresh-undo b", "refresh-undo c", "refresh-do c", "refresh-do b",
                        "refresh-do a"}));
}

TEST(MetaCommand, OneFalseRefreshMakesItFalseButEveryChildIsStillRefreshed)
{
    for (bool afterUndo : {true, false})
    {
        Log log;
        CMetaCommand meta = MakeThree(log, false);
        EXPECT_FALSE(meta.RefreshDialog(afterUndo));
        EXPECT_EQ(log.size(), 3u);
    }
}

TEST(MetaCommand, DescriptionAndEmptyCommand)
{
    CMetaCommand meta("Swap Controls");
    EXPECT_EQ(meta.GetDescription(), "Swap Controls");
    EXPECT_TRUE(meta.IsEmpty());
    meta.Execute();
    meta.UnExecute();
    EXPECT_TRUE(meta.RefreshDialog(false));
}

TEST(MetaCommand, DeletesItsChildren)
{
    Log log;
    int destroyed = 0;
    {
        auto meta = std::make_unique<CMetaCommand>("x");
        meta->Add(std::make_unique<CLoggingCommand>("a", log, true, &destroyed));
        meta->Add(std::make_unique<CLoggingCommand>("b", log, true, &destroyed));
        EXPECT_EQ(meta->GetCount(), 2u);
        std::unique_ptr<ICommand> asCommand = std::move(meta);
    }
    EXPECT_EQ(destroyed, 2);
}
}
