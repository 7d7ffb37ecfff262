#include "Common/app/RectInside.h"

#include <gtest/gtest.h>

namespace
{
TEST(RectInside, OnlyANonEmptyRectangleWhollyInsideTheOtherIsInside)
{
    const wxRect outer(10, 20, 100, 50); // x 10-109, y 20-69
    const struct
    {
        const char* What;
        wxRect Inner;
        bool Inside;
    } cases[] = {
        {"well inside", {20, 30, 10, 10}, true},
        {"the same", {10, 20, 100, 50}, true},
        {"on the top-left corner", {10, 20, 1, 1}, true},
        {"on the bottom-right corner", {109, 69, 1, 1}, true},
        {"one pixel past the right", {101, 30, 10, 10}, false},
        {"one pixel past the bottom", {20, 61, 10, 10}, false},
        {"one pixel past the left", {9, 30, 10, 10}, false},
        {"one pixel past the top", {20, 19, 10, 10}, false},
        {"around it", {0, 0, 200, 200}, false},
        {"apart", {300, 300, 10, 10}, false},
        {"no width", {20, 30, 0, 10}, false},
        {"no height", {20, 30, 10, 0}, false},
        {"negative size", {30, 40, -5, -5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRectInside(c.Inner, outer), c.Inside) << c.What;
    EXPECT_FALSE(IsRectInside(wxRect(0, 0, 1, 1), wxRect()));
}
} // namespace
