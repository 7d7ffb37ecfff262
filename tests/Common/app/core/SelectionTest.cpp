#include "Common/app/Selection.h"

#include "Common/formats/SarnixTemplate.h"
#include "Common/model/BaseControlState.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Control numbers of the Tessel used below.
constexpr int kPot1 = 0;
constexpr int kEncoder1 = 8;
constexpr int kButton1 = 24;
constexpr int kPitchBend = 64;
constexpr int kFirstImported = 86;

class SelectionTest : public testing::Test
{
protected:
    CPlacedControl Handle(int id) { return CPlacedControl(id, m_templ.GetControl(id)); }

    CSelection Set(const std::vector<int>& ids)
    {
        CSelection set;
        for (int id : ids)
            set.Add(Handle(id));
        return set;
    }

    static std::vector<int> IDs(const CSelection& set)
    {
        std::vector<int> ids;
        for (const auto& control : set.Controls())
            ids.push_back(control->GetID());
        return ids;
    }

    CTestHost m_host;
    CSarnixTemplate m_templ;
    CSarnixTemplate m_other;
};

TEST_F(SelectionTest, AddingANumberAlreadyThereChangesNothingEvenWithAnotherState)
{
    CSelection set = Set({5, 3});
    set.Add(CPlacedControl(5, m_other.GetControl(5)));
    EXPECT_EQ(IDs(set), (std::vector<int>{5, 3}));
    EXPECT_EQ(set[0].GetState(), m_templ.GetControl(5));
}

TEST_F(SelectionTest, RemoveAndContainsNeedTheSameNumberAndState)
{
    CSelection set = Set({5});
    const CPlacedControl foreign(5, m_other.GetControl(5));
    EXPECT_FALSE(set.Contains(foreign));
    set.Remove(foreign);
    EXPECT_EQ(set.GetCount(), 1);

    EXPECT_TRUE(set.Contains(Handle(5)));
    set.Remove(Handle(5));
    EXPECT_TRUE(set.IsEmpty());
}

TEST_F(SelectionTest, SetsHoldTheirOwnHandles)
{
    CSelection set = Set({1});
    const CSelection copy(set);
    EXPECT_NE(&copy[0], &set[0]);
    set.Clear();
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy[0].GetState(), m_templ.GetControl(1));
}

TEST_F(SelectionTest, EqualityComparesNumbersOnly)
{
    const CSelection a = Set({3, 7});
    CSelection b;
    b.Add(CPlacedControl(7, m_other.GetControl(7)));
    b.Add(CPlacedControl(3, m_other.GetControl(3)));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a == Set({3}));
    EXPECT_FALSE(a == Set({3, 8}));
    EXPECT_FALSE(Set({3}) == a);
}

TEST_F(SelectionTest, AssigningAnEqualSetKeepsTheTargetsHandles)
{
    CSelection target = Set({3, 7});
    CSelection other;
    other.Add(CPlacedControl(7, m_other.GetControl(7)));
    other.Add(CPlacedControl(3, m_other.GetControl(3)));

    target = other;
    EXPECT_EQ(IDs(target), (std::vector<int>{3, 7}));
    EXPECT_EQ(target[0].GetState(), m_templ.GetControl(3));

    target = Set({9, 3});
    EXPECT_EQ(IDs(target), (std::vector<int>{9, 3}));
}

TEST_F(SelectionTest, AddAllKeepsTheOrderAndSkipsNumbersPresent)
{
    CSelection set = Set({4});
    EXPECT_EQ(set.AddAll(Set({2, 4, 1})), 3);
    EXPECT_EQ(IDs(set), (std::vector<int>{4, 2, 1}));
}

TEST_F(SelectionTest, ImportedControlsAreFixed)
{
    m_templ.GetImportedControls().emplace_back();
    EXPECT_FALSE(Set({0, 85}).HasFixedControl());
    EXPECT_TRUE(Set({0, kFirstImported}).HasFixedControl());
}

struct PasteCase
{
    const char* Title;
    std::vector<int> Sources;
    std::vector<int> Targets;
    bool CanPaste;
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.Title;
}

class SelectionCanPasteTest : public SelectionTest, public testing::WithParamInterface<PasteCase>
{
};

TEST_P(SelectionCanPasteTest, PairsByPositionAndRefusesFixedTargets)
{
    // The pitch-bend wheel sends pitch bend, button 1 a note, pot 1 a
    // 14-bit CC that only an encoder can send.
    m_templ.GetControl(kPitchBend)->SetControlType(kControlTypePitchBend, true);
    m_templ.GetControl(kButton1)->SetControlType(kControlTypeNoteOnOff, true);
    m_templ.GetControl(kPot1)->SetControlType(kControlTypeCC, true);
    m_templ.GetControl(kPot1)->SetDisplayFormat(kDisplayFormat14Bit);
    m_templ.GetImportedControls().emplace_back();

    const PasteCase& c = GetParam();
    EXPECT_EQ(Set(c.Sources).CanPaste(Set(c.Targets)), c.CanPaste);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionCanPasteTest,
    testing::Values(PasteCase{"NoTargets", {1}, {}, false}, PasteCase{"FixedTarget", {1}, {kFirstImported}, false},
                    PasteCase{"FixedAmongTargets", {1, 2}, {3, kFirstImported}, false},
                    PasteCase{"FixedSource", {kFirstImported}, {3}, true},
                    PasteCase{"CountsDiffer", {1, 2}, {3, 4, 5}, false},
                    PasteCase{"SameControl", {1}, {1}, true},
                    PasteCase{"NoteOntoButton", {kButton1}, {25}, true},
                    PasteCase{"NoteOntoPot", {kButton1}, {3}, false},
                    PasteCase{"PairedByPosition", {kPitchBend, kButton1}, {kPitchBend, 25}, true},
                    PasteCase{"PairedAgainstPosition", {kPitchBend, kButton1}, {25, kPitchBend}, false},
                    PasteCase{"PitchBendOntoModWheel", {kPitchBend}, {65}, false},
                    PasteCase{"FourteenBitOntoEncoder", {kPot1}, {kEncoder1}, true},
                    PasteCase{"FourteenBitOntoPot", {kPot1}, {1}, false}),
    [](const testing::TestParamInfo<PasteCase>& info) { return info.param.Title; });

TEST_F(SelectionTest, BindToTemplateKeepsTheNumbersWithTheOtherTemplatesStates)
{
    m_templ.GetImportedControls().emplace_back();
    const auto bound = Set({12, 3, kFirstImported}).BindToTemplate(m_other);
    ASSERT_EQ(IDs(*bound), (std::vector<int>{12, 3, kFirstImported}));
    EXPECT_EQ((*bound)[0].GetState(), m_other.GetControl(12));
    EXPECT_EQ((*bound)[1].GetState(), m_other.GetControl(3));
    // The other template has no imported control with that number.
    EXPECT_EQ((*bound)[2].GetState(), nullptr);
}

TEST_F(SelectionTest, EditSingleShowsOnlyALoneControl)
{
    Set({1, 2}).EditSingle();
    CSelection().EditSingle();
    EXPECT_TRUE(m_host.EditWindowCalls.empty());

    Set({2}).EditSingle();
    EXPECT_EQ(m_host.EditWindowCalls,
              (std::vector<CTestHost::EditWindowCall>{{2, m_templ.GetControl(2), false}}));
}
}
