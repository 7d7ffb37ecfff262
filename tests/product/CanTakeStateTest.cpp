#include "Common/model/BaseControlState.h"
#include "Common/model/PlacedControl.h"
#include "product/TesselTraits.h"

#include <gtest/gtest.h>

namespace
{
struct PasteCase
{
    int ID;
    int Type;
    eDisplayFormat Format;
    bool Accepted;
};

bool CanTake(int id, int type, eDisplayFormat format)
{
    CBaseControlState state;
    state.ControlType = static_cast<eMIDIControlType>(type);
    state.DisplayFormat = format;
    CPlacedControl target;
    target.ID = id;
    return CTesselTraits().CanTakeState(&target, &state);
}

TEST(TesselTraits, CanTakeStateEdgeCases)
{
    const eDisplayFormat plain = kDisplayFormat0To127;
    const eDisplayFormat wide = kDisplayFormat14Bit;
    const PasteCase cases[] = {
        // pitch bend: the bend wheel and the pad axes only
        {64, kControlTypePitchBend, plain, true},
        {65, kControlTypePitchBend, plain, false},
        {66, kControlTypePitchBend, plain, true},
        {69, kControlTypePitchBend, plain, true},
        {0, kControlTypePitchBend, plain, false},
        {24, kControlTypePitchBend, plain, false},
        // 14-bit values: encoders only
        {8, kControlTypeCC, wide, true},
        {15, kControlTypeNRPN, wide, true},
        {0, kControlTypeCC, wide, false},
        {24, kControlTypeCC, wide, false},
        {16, kControlTypeCC, wide, false},
        // drum notes: drum pads that are buttons
        {70, kControlTypeDrumNote, plain, true},
        {77, kControlTypeDrumNote, plain, true},
        {24, kControlTypeDrumNote, plain, false},
        {78, kControlTypeDrumNote, plain, false}, // a continuous drum-pad control
        // program change: buttons, not pots
        {24, kControlTypeProgramChange, plain, true},
        {0, kControlTypeProgramChange, plain, false},
        // imported controls never take a state
        {86, kControlTypeDisabled, plain, false},
        {86, kControlTypeCC, plain, false},
        {200, kControlTypeNoteOnOff, plain, false},
        // pedals: sustain is a button, expression is continuous
        {62, kControlTypeMMC, plain, true},
        {63, kControlTypeMMC, plain, false},
        {63, kControlTypeSysEx, plain, true},
    };
    for (const PasteCase& c : cases)
        EXPECT_EQ(CanTake(c.ID, c.Type, c.Format), c.Accepted) << "id " << c.ID << " type " << c.Type;
}

TEST(TesselTraits, CanTakeStateByTypeForEachClass)
{
    // type -1 .. 13: which a continuous control (pot 0) and a button (24) take.
    const bool continuous[] = {false, true, true, true, true, true, false, false,
                               false, false, false, false, false, false, false};
    const bool button[] = {false, true, true, true, true, true, true, true,
                           false, false, true, false, false, false, false};
    for (int type = -1; type <= 13; ++type)
    {
        EXPECT_EQ(CanTake(0, type, kDisplayFormat0To127), continuous[type + 1]) << type;
        EXPECT_EQ(CanTake(24, type, kDisplayFormat0To127), button[type + 1]) << type;
    }
}

TEST(TesselTraits, CanTakeStateNeedsATargetAndAState)
{
    CTesselTraits traits;
    CBaseControlState state;
    CPlacedControl target;
    EXPECT_FALSE(traits.CanTakeState(nullptr, &state));
    EXPECT_FALSE(traits.CanTakeState(&target, nullptr));
}
} // namespace
