#include "Common/app/MainFrame.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/Common/dialogs/DialogFixture.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/SarnixDumpBytes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace DialogDriver;
using DumpEdits::Bytes;
using F = CMainFrame;

constexpr std::size_t kSettings = SarnixDumpBytes::kSettings;
constexpr std::size_t kZones = SarnixDumpBytes::kZones;
constexpr std::size_t kZoneLength = 10;
constexpr std::size_t kZonesOn = kZones - 1;

// Where two dumps differ: offset, then the byte before and after.
std::map<std::size_t, std::pair<int, int>> Differences(const CSysExStream& before, const CSysExStream& after)
{
    std::map<std::size_t, std::pair<int, int>> differences;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i)
    {
        const int a = i < before.size() ? before[i] : -1;
        const int b = i < after.size() ? after[i] : -1;
        if (a != b)
            differences[i] = {a, b};
    }
    return differences;
}

// Every field of the settings, groups and zones, names as bytes: the
// writer drops some differences (one group page is written as none).
std::vector<int> Records(CEditorTemplate& t)
{
    const CTemplateLocalData& s = *t.GetLocals();
    std::vector<int> fields{s.SettingsByte1, s.KeyboardMIDIChannel, s.SettingsByte2, s.SettingsByte3,
                            s.VelocityCurve, s.OctaveSetting, s.SettingsByte4, s.SettingsByte5,
                            s.EnableMIDIPort1, s.EnableMIDIPort2, s.EnableUSBPort, s.AfterTouch,
                            s.PotPickup, s.AutoSnapshot, s.SynthTemplate, s.OverrideMIDIChannel,
                            s.PadXType, s.PadYType, s.NumberOfGroupPages, s.GroupPageNumber,
                            s.DeviceFlag, s.SynthByControl, s.SynthByMIDI, s.Hybrid, s.Transpose};
    fields.insert(fields.end(), std::begin(s.Name), std::end(s.Name));
    fields.insert(fields.end(), std::begin(s.MfrName), std::end(s.MfrName));
    for (uint8_t byte : t.GetGroups()->ToBytes())
        fields.push_back(byte);
    for (int i = 0; i < 4; ++i)
    {
        const CKeyboardZone& z = *t.GetKeyboardZone(i);
        fields.insert(fields.end(), {z.Transpose, z.VelocityOffset, z.ChannelGroup, z.Channel, z.PortGroup,
                                     z.EnableMIDIPort1, z.EnableMIDIPort2, z.EnableUSBPort, z.EnableUSBPort2,
                                     z.EnableUSBPort3, z.AfterTouch, z.PitchBend, z.ModWheel, z.LowNote,
                                     z.HighNote});
    }
    return fields;
}

// A factory dump with the keyboard zones on and these bytes put in.
Bytes OddDump(const std::function<void(Bytes&)>& edit)
{
    Bytes dump = SarnixDumpBytes::FactoryDump();
    dump[kZonesOn] = 0x01;
    edit(dump);
    return dump;
}

// Templates holding what the dialogs cannot show as stored.
struct SOddTemplate
{
    const char* Name;
    Bytes Dump;
};

std::vector<SOddTemplate> OddTemplates()
{
    return {
        {"names of 35 and 13 characters", OddDump([](Bytes& d) {
             DumpEdits::PutText(d, kSettings, "A Template Name Of 35 Characters!!!");
             DumpEdits::PutText(d, kSettings + 35, "Thirteen Char");
         })},
        {"0x7F in every settings, groups and zone byte", OddDump([](Bytes& d) {
             std::fill(d.begin() + kSettings + 48, d.begin() + kSettings + 96, 0x7F);
             for (std::size_t zone = 0; zone < 4; ++zone)
                 std::fill_n(d.begin() + static_cast<long>(kZones + zone * kZoneLength), 7, 0x7F);
         })},
        {"every bottom note above its top note", OddDump([](Bytes& d) {
             for (std::size_t zone = 0; zone < 4; ++zone)
             {
                 d[kZones + zone * kZoneLength + 3] = static_cast<unsigned char>(100 + zone);
                 d[kZones + zone * kZoneLength + 4] = static_cast<unsigned char>(20 + zone);
             }
         })},
        {"values just outside the fields' ranges", OddDump([](Bytes& d) {
             d[kSettings + 52] = 0;  // no group pages
             d[kSettings + 53] = 3;  // on page 3
             d[kSettings + 93] = 9;  // octave +5
             d[kSettings + 88] = 16; // common channel 17
             d[kSettings + 92] = 0;  // velocity curve 1
         })},
    };
}

// Each template dialog, opened from its menu item.
struct STemplateDialog
{
    const char* Name;
    int MenuId;
    // Settings and groups make a step on every OK; a zone only when it
    // changed.
    bool AddsAStep;
};

const STemplateDialog kDialogs[] = {
    {"template settings", F::kIdTemplateSettings, true},
    {"port groups", F::kIdMIDIGroups, true},
    {"keyboard zone 1", F::kIdEditZoneFirst + 0, false},
    {"keyboard zone 2", F::kIdEditZoneFirst + 1, false},
    {"keyboard zone 3", F::kIdEditZoneFirst + 2, false},
    {"keyboard zone 4", F::kIdEditZoneFirst + 3, false},
};

class TemplateDialogsStoredValuesTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_device = StartEditor({"Tessel MIDI"}).at(0);
    }

    void Open(const SOddTemplate& odd, int index)
    {
        // Yes to editing a standard template of the mapping software.
        m_answer = [](const Message& message) { return (message.Style & wxYES_NO) ? wxYES : wxOK; };
        const auto path = WriteFile("odd" + std::to_string(index) + ".syx", odd.Dump);
        MainWindow()->OpenTemplate(path.string(), true);
        ASSERT_NE(MainWindow()->GetCurrentTemplate(), nullptr);
        ASSERT_EQ(MainWindow()->GetCurrentTemplate()->GetFileName(), path.string())
            << (m_messages.empty() ? wxString() : m_messages.front().Text);
        m_messages.clear();
    }
};

TEST_F(TemplateDialogsStoredValuesTest, OKWithoutATouchLeavesEveryStoredByte)
{
    const std::vector<SOddTemplate> templates = OddTemplates();
    for (std::size_t t = 0; t < templates.size(); ++t)
    {
        SCOPED_TRACE(templates[t].Name);
        Open(templates[t], static_cast<int>(t));
        for (const STemplateDialog& d : kDialogs)
        {
            SCOPED_TRACE(d.Name);
            const CSysExStream saved = Template().ToSysEx();
            const std::vector<int> records = Records(Template());
            const int steps = Steps();
            EXPECT_EQ(RunDialog(d.MenuId, [](wxDialog& dialog) { Press(dialog, wxID_OK); }), 0);
            EXPECT_EQ(Differences(saved, Template().ToSysEx()), (std::map<std::size_t, std::pair<int, int>>{}));
            EXPECT_EQ(Records(Template()), records);
            ASSERT_EQ(Steps(), steps + (d.AddsAStep ? 1 : 0)) << LastStep();
            if (!d.AddsAStep)
                continue;
            // Neither way through the history changes a byte either.
            Template().Undo();
            EXPECT_EQ(Differences(saved, Template().ToSysEx()), (std::map<std::size_t, std::pair<int, int>>{}));
            Template().Redo();
            EXPECT_EQ(Differences(saved, Template().ToSysEx()), (std::map<std::size_t, std::pair<int, int>>{}));
            EXPECT_EQ(Records(Template()), records);
        }
    }
}

// What a person leaves in a spin field on OK: a number in the field's
// range is stored; anything else leaves the stored value as it is.
TEST_F(TemplateDialogsStoredValuesTest, OnlyANumberInRangeLeftInASpinReplacesTheStoredValue)
{
    using Field = std::function<int(CEditorTemplate&)>;
    const Field octave = [](CEditorTemplate& t) { return t.GetLocals()->OctaveSetting; };
    const Field velocityCurve = [](CEditorTemplate& t) { return t.GetLocals()->VelocityCurve; };
    const Field transpose = [](CEditorTemplate& t) { return t.GetLocals()->Transpose; };
    const Field pages = [](CEditorTemplate& t) { return t.GetLocals()->NumberOfGroupPages; };
    const Field page = [](CEditorTemplate& t) { return t.GetLocals()->GroupPageNumber; };
    const Field zoneTranspose = [](CEditorTemplate& t) { return t.GetKeyboardZone(0)->Transpose; };
    const Field zoneChannel = [](CEditorTemplate& t) { return t.GetKeyboardZone(0)->Channel; };
    const Field commonChannel = [](CEditorTemplate& t) { return int(t.GetGroups()->CommonChannel); };
    // Each text as the field shows it after a change. The toolkit sends the
    // text again whenever the field is left, and a lone "-" then becomes 0.
    using Texts = std::vector<const char*>;
    const struct
    {
        int MenuId;
        const char* Spin;
        Field Stored;
        Texts Typed;
        std::optional<int> After; // nothing: as stored
    } cases[] = {
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"", "-"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"", "-", "0"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"+"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"x"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"5"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"4"}, std::nullopt},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"", "-", "-3"}, 1},
        {F::kIdTemplateSettings, "Octave_Setting", octave, {"", "0"}, 4},
        {F::kIdTemplateSettings, "Transpose", transpose, {"-"}, std::nullopt},
        {F::kIdTemplateSettings, "Transpose", transpose, {"-", "0"}, std::nullopt},
        {F::kIdTemplateSettings, "Transpose", transpose, {"-", "-12"}, -12},
        {F::kIdTemplateSettings, "Velocity_Curve", velocityCurve, {"1a"}, std::nullopt},
        {F::kIdTemplateSettings, "Velocity_Curve", velocityCurve, {"129"}, std::nullopt},
        {F::kIdTemplateSettings, "Velocity_Curve", velocityCurve, {"128"}, 127},
        {F::kIdTemplateSettings, "Number_Of_Group_Pages", pages, {"-"}, std::nullopt},
        {F::kIdTemplateSettings, "Group_Page_Number", page, {"3"}, std::nullopt},
        {F::kIdTemplateSettings, "Number_Of_Group_Pages", pages, {"1"}, std::nullopt},
        // Without pages the page reads as the first, which a count of 2 keeps.
        {F::kIdTemplateSettings, "Number_Of_Group_Pages", page, {"2"}, 1},
        {F::kIdTemplateSettings, "Number_Of_Group_Pages", pages, {"3"}, 3},
        {F::kIdEditZoneFirst, "Transpose", zoneTranspose, {"-"}, std::nullopt},
        {F::kIdEditZoneFirst, "Transpose", zoneTranspose, {"-", "0"}, std::nullopt},
        {F::kIdEditZoneFirst, "Transpose", zoneTranspose, {"64"}, std::nullopt},
        {F::kIdEditZoneFirst, "Transpose", zoneTranspose, {"-", "-5"}, 59},
        {F::kIdEditZoneFirst, "Midi_Channel", zoneChannel, {"-"}, std::nullopt},
        {F::kIdEditZoneFirst, "Midi_Channel", zoneChannel, {"16"}, 15},
        {F::kIdMIDIGroups, "Common_Channel", commonChannel, {"-"}, std::nullopt},
        {F::kIdMIDIGroups, "Common_Channel", commonChannel, {"16"}, std::nullopt},
        {F::kIdMIDIGroups, "Common_Channel", commonChannel, {"0"}, std::nullopt},
        {F::kIdMIDIGroups, "Common_Channel", commonChannel, {"12"}, 12},
    };
    // Octave +123, no group pages (with 3 left in the page byte), zone 1
    // transposed by +6 on channel 3, common channel 128.
    Open({"odd", OddDump([](Bytes& d) {
              d[kSettings + 93] = 0x7F;
              d[kSettings + 52] = 0;
              d[kSettings + 53] = 3;
              d[kZones + 5] = 70;
              d[kZones] = 0x42;
              d[kSettings + 88] = 0x7F;
          })},
         0);
    for (const auto& c : cases)
    {
        std::string trace = c.Spin;
        for (const char* text : c.Typed)
            trace.append(" \"").append(text).append("\"");
        SCOPED_TRACE(trace);
        const int stored = c.Stored(Template());
        const CSysExStream saved = Template().ToSysEx();
        const std::vector<int> records = Records(Template());
        RunDialog(c.MenuId, [&](wxDialog& dialog) {
            for (const char* text : c.Typed)
                Type(Find<wxSpinCtrl>(dialog, c.Spin), text);
            Press(dialog, wxID_OK);
        });
        EXPECT_EQ(c.Stored(Template()), c.After.value_or(stored));
        if (!c.After)
        {
            EXPECT_EQ(Differences(saved, Template().ToSysEx()), (std::map<std::size_t, std::pair<int, int>>{}));
            EXPECT_EQ(Records(Template()), records);
        }
    }
}
} // namespace
