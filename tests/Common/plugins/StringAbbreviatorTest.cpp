#include "Common/plugins/StringAbbreviator.h"

#include "Common/model/IEditorHost.h"

#include <gtest/gtest.h>

namespace
{
using Words = StringAbbreviator::WordList;

struct AbbreviateCase
{
    const char* Text;
    int MaxLen;
    int Mode;
    const char* Expected;
};

const AbbreviateCase kAbbreviateCases[] = {
    {"Filter Cutoff", 8, 1, "FltCut"},
    {"Filter Cutoff", 8, 0, "Flt.Cut"},
    {"Master Volume", 8, 1, "MstrVol"},
    {"Osc 2 Level", 8, 1, "Osc2Lvl"},
    {"Osc 2 Level", 8, 0, "Osc2 Lvl"},
    {"Amp Envelope Attack", 8, 1, "AEnvAtk"},
    {"Amp Envelope Attack", 8, 0, "A.E.Atk"},
    {"Delay Feedback Amount", 8, 1, "DFAmount"},
    {"Chorus Depth", 8, 1, "ChrsDpth"},
    {"Chorus Depth", 8, 0, "C.Depth"},
    {"LFO 1 Rate", 8, 1, "Lfo1Rate"},
    {"Low Pass Filter", 8, 1, "LwPssFlt"},
    {"Resonance", 8, 1, "Res"},
    {"Volume", 8, 1, "Volume"},
    {"Filter   Cutoff", 13, 0, "Filter Cutoff"},
    // Exactly the limit: untouched, not even capitalised.
    {"filter cutoff", 13, 1, "filter cutoff"},
    {"Filter Cutoff", -1, 1, "Filter Cutoff"},
    {"Filter Cutoff", 0, 1, ""},
    {"Volume", 0, 0, ""},
    {"a b c d e f g h i", 8, 0, "a b c d"},
    {"FILTER CUTOFF", 8, 0, "Flt.Cut"},
    // Upper-case vowels stay, so the first word has to give way.
    {"OUTPUT GAIN", 8, 0, "O.GAIN"},
    {"OUTPUT GAIN", 8, 1, "OGain"},
    // Several numbers join the word before them; a number after a number does not.
    {"Osc 2 3 Level", 8, 1, "Osc23Lvl"},
    {"1 2 Level", 8, 0, "1 2 Lvl"},
    // A last word with a digit is cut to its initial and keeps the "."...
    {"Alpha Beta Gamma7", 7, 0, "A.B.G7."},
    {"Alpha Beta Gamma7", 5, 1, "ABG7"},
    // ...one without a digit is left whole and cut at the limit.
    {"Alpha Beta Gamma", 6, 0, "A.B.Ga"},
    // Only blanks separate words.
    {"Filter\tCutoff", 8, 0, "Filter\tC"},
    {"     ", 2, 0, ""},
    {"Filter Cutoff", 8, 2, ""},
};

TEST(StringAbbreviator, AbbreviatesNamesWithTheApplicationDictionary)
{
    const StringAbbreviator& abbreviator = GetEditorHost().GetAbbreviator();
    for (const AbbreviateCase& row : kAbbreviateCases)
    {
        SCOPED_TRACE(testing::Message() << '"' << row.Text << "\" " << row.MaxLen << " mode "
                                        << row.Mode);
        EXPECT_EQ(abbreviator.Abbreviate(row.Text, row.MaxLen, row.Mode).utf8_string(),
                  row.Expected);
    }
}

TEST(StringAbbreviator, StandardDictionaryHoldsEveryPairInKeyOrder)
{
    // Sorted by hand from the list of pairs.
    const char* const kSorted[][2] = {
        {"amplifier", "Amp."},   {"attack", "Atk."},      {"audio", "Aud."},
        {"auto", "Aut."},        {"bypass", "Byp."},      {"cutoff", "Cut."},
        {"decay", "Dec."},       {"delete", "Del."},      {"destination", "Dst."},
        {"detune", "Det."},      {"effect", "FX"},        {"envelope", "Env."},
        {"filter", "Flt."},      {"frequency", "Freq."},  {"metronome", "Metro"},
        {"mixer", "Mix."},       {"modulation", "Mod."},  {"monitor", "Mon."},
        {"mono", "Mno"},         {"mute", "Mut."},        {"octave", "Oct."},
        {"operator", "Op."},     {"oscillator", "Osc."},  {"portamento", "Port."},
        {"release", "Rel."},     {"resonance", "Res."},   {"select", "Sel."},
        {"sense", "Sen."},       {"solo", "Sol."},        {"sustain", "Sus."},
        {"timbre", "Tmb"},       {"unison", "Uni."},      {"velocity", "Vel."},
        {"volume", "Vol."},
    };
    StringAbbreviator abbreviator;
    AddStandardAbbreviations(abbreviator);

    ASSERT_EQ(abbreviator.GetSize(), static_cast<int>(std::size(kSorted)));
    for (int i = 0; i < abbreviator.GetSize(); ++i)
    {
        SCOPED_TRACE(kSorted[i][0]);
        EXPECT_EQ(abbreviator.GetWord(i), wxString(kSorted[i][0]));
        EXPECT_EQ(abbreviator.LookUp(kSorted[i][0]), wxString(kSorted[i][1]));
    }
    EXPECT_EQ(abbreviator.GetWord(abbreviator.GetSize()), wxString());
    EXPECT_EQ(abbreviator.GetWord(-1), wxString());
}

TEST(StringAbbreviator, KeysAreLowerCaseAndTheFirstAbbreviationWins)
{
    StringAbbreviator abbreviator;
    abbreviator.AddAbbreviation("Gain", "Gn.");
    abbreviator.AddAbbreviation("GAIN", "GAIN!");
    abbreviator.AddAbbreviation("Attack", "aTk");

    EXPECT_EQ(abbreviator.GetSize(), 2);
    EXPECT_EQ(abbreviator.GetWord(0), wxString("attack"));
    EXPECT_EQ(abbreviator.GetWord(1), wxString("gain"));
    EXPECT_EQ(abbreviator.LookUp("gain"), wxString("Gn."));
    EXPECT_EQ(abbreviator.LookUp("ATTACK"), wxString("aTk"));
    EXPECT_EQ(abbreviator.LookUp("Decay"), wxString("Decay"));
}

TEST(StringAbbreviator, AbbreviatesWordsByDictionaryOrByDroppingInteriorVowels)
{
    StringAbbreviator abbreviator;
    AddStandardAbbreviations(abbreviator);
    abbreviator.AddAbbreviation("metro", "metro");

    const char* const kCases[][2] = {
        {"FILTER", "Flt."},
        {"Mono", "Mno"},
        {"Level", "Lvl"},
        {"LEVEL", "LEVEL"},
        {"Audio", "Aud."},
        {"aura", "ara"},
        {"ou", "ou"},
        {"e", "e"},
        // Maps to itself, so it is treated as unknown.
        {"metro", "mtro"},
    };
    for (const auto& row : kCases)
    {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(abbreviator.AbbreviateWord(row[0]), wxString(row[1]));
    }
}

TEST(StringAbbreviator, ShortensWordsToInitialAndDigits)
{
    const char* const kCases[][2] = {
        {"A", "A"},
        {"Osc", "O."},
        {"Osc2", "O2."},
        {"1st5", "15."},
        {"x9y8", "x98."},
        {"", ""},
    };
    for (const auto& row : kCases)
    {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(StringAbbreviator::ShortenWord(row[0]), wxString(row[1]));
    }
}

TEST(StringAbbreviator, SplitsAtBlanksOnly)
{
    EXPECT_EQ(StringAbbreviator::SplitWords("  Filter   Cutoff  "), (Words{"Filter", "Cutoff"}));
    EXPECT_EQ(StringAbbreviator::SplitWords("Filter\tCutoff\nQ"), (Words{"Filter\tCutoff\nQ"}));
    EXPECT_EQ(StringAbbreviator::SplitWords("Osc 2"), (Words{"Osc", "2"}));
    EXPECT_TRUE(StringAbbreviator::SplitWords("").empty());
    EXPECT_TRUE(StringAbbreviator::SplitWords("   ").empty());
}

TEST(StringAbbreviator, CountsTheJoinedLength)
{
    struct Case
    {
        Words List;
        int Mode;
        int Expected;
    };
    const Case kCases[] = {
        {{"Flt.", "Cut"}, 0, 7},
        {{"Osc2", "Lvl"}, 0, 8},
        {{"A.", "E.", "Atk"}, 0, 7},
        {{"Filter", "Cutoff."}, 0, 14},
        {{"Flt.", "Cut"}, 1, 6},
        {{"A.", "E.", "Atk"}, 1, 5},
        {{"Ab ", "Cd"}, 1, 4},
        {{"Flt.", "Cut"}, 2, 7},
        {{}, 0, 0},
    };
    for (const Case& row : kCases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.Mode << " expected " << row.Expected);
        EXPECT_EQ(StringAbbreviator::GetTotalLength(row.List, row.Mode), row.Expected);
    }
}
} // namespace
