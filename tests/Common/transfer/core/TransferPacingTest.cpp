#include "Common/transfer/TransferPacing.h"

#include <gtest/gtest.h>

namespace
{
struct PauseCase
{
    bool TemplateBank;
    int Model;
    int Expected;
};

class BulkSendPauses : public testing::TestWithParam<PauseCase>
{
};

TEST_P(BulkSendPauses, FollowTheModelAndTheBanksKind)
{
    EXPECT_EQ(GetBulkSendPause(GetParam().TemplateBank, GetParam().Model), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Models, BulkSendPauses,
                         testing::Values(PauseCase{true, 2, 500}, PauseCase{false, 2, 500}, PauseCase{true, 1, 6000},
                                         PauseCase{true, 0, 6000}, PauseCase{false, 1, 300},
                                         PauseCase{false, 4, 300}));

TEST(PacedSendFloor, IsThePausesAndTheBytesAtTheDevicesRate)
{
    // A Tessel bank: 33 entries of 4112 bytes at 31250 baud.
    EXPECT_DOUBLE_EQ(PacedSendFloorSeconds(33, 135696, 500, 3125.0), 16.5 + 43.42272);
    EXPECT_DOUBLE_EQ(PacedSendFloorSeconds(3, 0, 500, 3125.0), 1.5);
}
} // namespace
