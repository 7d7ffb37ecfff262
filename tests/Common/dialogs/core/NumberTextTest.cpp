#include "Common/dialogs/IntegerText.h"
#include "Common/dialogs/SpinText.h"

#include <gtest/gtest.h>

namespace
{
struct IntegerCase
{
    const char* Text;
    std::optional<int> Expected;
};

TEST(ReadInteger, TakesOnlyAWholeSignedInteger)
{
    const IntegerCase cases[] = {
        {"0", 0},
        {"127", 127},
        {"-5", -5},
        {"+16", 16},
        {"007", 7},
        {"16383", 16383},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1:", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(ReadInteger(c.Text), c.Expected) << '"' << c.Text << '"';
}

struct SpinCase
{
    const char* Name;
    const char* Typed;
    int Previous;
    int Min;
    int Max;
    bool Accept;
    int Value;            // when accepted
    const char* Text;     // the field's new text, or null when left alone
};

TEST(SyncSpinText, AcceptsNumbersInRangeAndPutsThePreviousValueBackOtherwise)
{
    const SpinCase cases[] = {
        {"a new number in range", "12", 5, 1, 16, true, 12, nullptr},
        {"the number shown already", "5", 5, 1, 16, false, 5, nullptr},
        {"the upper bound", "16", 5, 1, 16, true, 16, nullptr},
        {"above the maximum", "17", 5, 1, 16, false, 0, "5"},
        {"below the minimum", "0", 5, 1, 16, false, 0, "5"},
        {"not a number", "1a", 5, 1, 16, false, 0, "5"},
        {"a plus sign in front", "+7", 5, 1, 16, true, 7, nullptr},
        {"empty stands for the minimum", "", 5, 1, 16, true, 1, "1"},
        {"empty on the minimum already", "", 1, 1, 16, false, 1, "1"},
        {"empty with a negative minimum stands for 0", "", 3, -12, 12, true, 0, "0"},
        {"a lone minus starts a negative number", "-", 3, -12, 12, true, -1, nullptr},
        {"a lone minus after -1", "-", -1, -12, 12, false, -1, nullptr},
        {"a lone minus where negatives are refused", "-", 3, 0, 12, false, 0, "3"},
        {"a negative number in range", "-12", 3, -12, 12, true, -12, nullptr},
        {"below a negative minimum", "-13", 3, -12, 12, false, 0, "3"},
    };
    for (const SpinCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const SSpinTextSync sync = SyncSpinText(c.Typed, c.Previous, c.Min, c.Max);
        EXPECT_EQ(sync.Accept, c.Accept);
        if (c.Accept)
        {
            EXPECT_EQ(sync.Value, c.Value);
        }
        if (c.Text)
            EXPECT_EQ(sync.Text, std::optional<wxString>(c.Text));
        else
            EXPECT_FALSE(sync.Text.has_value());
    }
}
TEST(SpinEntry, TakesOnlyANumberInRangeOtherThanTheStoredValueAsShown)
{
    const struct
    {
        const char* Name;
        const char* Text;
        int Stored;
        std::optional<int> Entry;
    } cases[] = {
        // Octave -4 to 4.
        {"the stored value as shown", "2", 2, std::nullopt},
        {"another number in range", "-3", 2, -3},
        {"a stored value above the range, shown as the maximum", "4", 123, std::nullopt},
        {"a stored value below the range, shown as the minimum", "-4", -9, std::nullopt},
        {"a number in range over a stored value outside it", "3", 123, 3},
        {"a lone minus", "-", 2, std::nullopt},
        {"a lone plus", "+", 2, std::nullopt},
        {"an empty field", "", 2, std::nullopt},
        {"letters", "1a", 2, std::nullopt},
        {"above the range", "5", 2, std::nullopt},
        {"below the range", "-5", 2, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SpinEntry(c.Text, c.Stored, -4, 4), c.Entry);
    }
}
} // namespace
