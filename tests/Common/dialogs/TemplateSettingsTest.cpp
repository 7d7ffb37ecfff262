#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/Common/dialogs/DialogFixture.h"
#include "tests/support/PasteText.h"

#include <wx/notebook.h>

namespace
{
using namespace DialogDriver;
using F = CMainFrame;

class TemplateSettingsTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        StartWithTemplate();
        // Settings as a template from the device may hold them, with the
        // fields this product shows no control for set too.
        CTemplateLocalData& s = Settings();
        s.SetName("Strings");
        s.SetMfrName("Brelmark");
        s.VelocityCurve = 0;
        s.OctaveSetting = 6;
        s.NumberOfGroupPages = 4;
        s.GroupPageNumber = 3;
        s.PadXType = kSpringHigh;
        s.PadYType = kSpringLow;
        s.PotPickup = true;
        s.AfterTouch = false;
        s.KeyboardMIDIChannel = 5;
        s.OverrideMIDIChannel = 3;
        s.EnableMIDIPort2 = false;
        s.Transpose = -7;
        s.SynthByControl = 2;
        s.Hybrid = true;
        s.SettingsByte1 = 0x11;
        s.SettingsByte2 = 0x22;
        s.SettingsByte3 = 0x33;
        s.SettingsByte4 = 0x44;
        s.SettingsByte5 = 0x55;
        s.DeviceFlag = true;
        m_before = s;
        // The window names the template by its settings.
        MainWindow()->RefreshCurrentTemplate();
    }

    CTemplateLocalData& Settings() { return *Template().GetLocals(); }
    int RunSettings(const std::function<void(wxDialog&)>& action) { return RunDialog(F::kIdTemplateSettings, action); }

    // Every field of two records is the same.
    static void ExpectSame(const CTemplateLocalData& a, const CTemplateLocalData& b)
    {
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetMfrName(), b.GetMfrName());
        const auto fields = [](const CTemplateLocalData& s) {
            return std::vector<int>{s.SettingsByte1, s.KeyboardMIDIChannel, s.SettingsByte2, s.SettingsByte3,
                                    s.VelocityCurve, s.OctaveSetting, s.SettingsByte4, s.SettingsByte5,
                                    s.EnableMIDIPort1, s.EnableMIDIPort2, s.EnableUSBPort, s.AfterTouch,
                                    s.PotPickup, s.AutoSnapshot, s.SynthTemplate, s.OverrideMIDIChannel,
                                    s.PadXType, s.PadYType, s.NumberOfGroupPages, s.GroupPageNumber,
                                    s.DeviceFlag, s.SynthByControl, s.SynthByMIDI, s.Hybrid, s.Transpose};
        };
        EXPECT_EQ(fields(a), fields(b));
    }

    CTemplateLocalData m_before;
};

TEST_F(TemplateSettingsTest, ShowsTheTemplatesSettingsOnTheProductsPages)
{
    RunSettings([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Template settings");
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Template_Name")->GetValue(), "Strings");
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Manufacturer_Name")->GetValue(), "Brelmark");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Velocity_Curve")->GetValue(), 1);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Octave_Setting")->GetValue(), 2);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Number_Of_Group_Pages")->GetValue(), 4);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Group_Page_Number")->GetValue(), 3);
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Pot_Pickup")->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "After_Touch")->GetValue());
        wxChoice* padX = Find<wxChoice>(dialog, "Pad_X_Type");
        ASSERT_EQ(padX->GetCount(), 4u);
        EXPECT_EQ(padX->GetString(0), "No Spring / Hold");
        EXPECT_EQ(padX->GetString(1), "Spring Right");
        EXPECT_EQ(padX->GetString(2), "Spring Centre");
        EXPECT_EQ(padX->GetString(3), "Spring Left");
        EXPECT_EQ(padX->GetStringSelection(), "Spring Right");
        EXPECT_EQ(Find<wxChoice>(dialog, "Pad_Y_Type")->GetStringSelection(), "Spring Down");

        // This product groups its ports, has no synthesizer options, no
        // auto snapshot, no synth template and no transpose.
        for (const char* name :
             {"Template_Name", "Manufacturer_Name", "ID_MFRNAMELABEL", "Number_Of_Group_Pages", "Group_Page_Number",
              "Pad_X_Type", "PADXTYPE_TEXT", "Pad_Y_Type", "Pot_Pickup", "Velocity_Curve", "Octave_Setting",
              "After_Touch"})
            EXPECT_TRUE(IsShown(dialog, name)) << name;
        for (const char* name :
             {"Override_Midi_Channel", "ID_OVERRIDE_TEXT", "Keybaord_Midi_Channel", "ID_KBDCHANTEXT",
              "Enable_Midi_Port_1", "Enable_Midi_Port_2", "Enable_USB_Port", "Enable_USB_Port_B", "ID_MIDI1SPACER",
              "Synth_By_Control", "Synth_By_Control_Text", "Synth_By_MIDI", "Hybrid", "Global_Hybrid",
              "Auto_Snapshot", "ID_SNAPSPACER", "Synth_Template", "Transpose", "TRANSPOSE_TEXT"})
            EXPECT_FALSE(IsShown(dialog, name)) << name;
        wxNotebook* pages = Find<wxNotebook>(dialog, "Template_Settings");
        ASSERT_EQ(pages->GetPageCount(), 3u);
        EXPECT_EQ(pages->GetPage(0)->GetName(), "Template_Panel");
        EXPECT_EQ(pages->GetPage(2)->GetName(), "Keyboard_Panel");
    });
}

TEST_F(TemplateSettingsTest, OKUnchangedStillMakesOneStepAndLosesNothing)
{
    EXPECT_EQ(RunSettings([](wxDialog& dialog) { Press(dialog, wxID_OK); }), 0);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Edit Template Settings");
    // The hidden controls and the fields without one keep their values.
    ExpectSame(Settings(), m_before);
}

TEST_F(TemplateSettingsTest, OKStoresTheEditsAndUndoPutsTheOldSettingsBack)
{
    RunSettings([](wxDialog& dialog) {
        Find<wxTextCtrl>(dialog, "Template_Name")->ChangeValue("Brass Section");
        Find<wxTextCtrl>(dialog, "Manufacturer_Name")->ChangeValue("Other");
        Type(Find<wxSpinCtrl>(dialog, "Velocity_Curve"), "4");
        Type(Find<wxSpinCtrl>(dialog, "Octave_Setting"), "-3");
        Choose(Find<wxChoice>(dialog, "Pad_X_Type"), 2);
        Click(Find<wxCheckBox>(dialog, "After_Touch"));
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Settings().GetName(), "Brass Section");
    EXPECT_EQ(Settings().GetMfrName(), "Other");
    EXPECT_EQ(Settings().VelocityCurve, 3);
    EXPECT_EQ(Settings().OctaveSetting, 1);
    EXPECT_EQ(Settings().PadXType, kSpringCentre);
    EXPECT_TRUE(Settings().AfterTouch);
    EXPECT_EQ(Settings().SettingsByte3, 0x33);
    EXPECT_TRUE(Settings().DeviceFlag);
    EXPECT_TRUE(MainWindow()->GetTitle().Contains("Brass Section")) << MainWindow()->GetTitle();

    Template().Undo();
    ExpectSame(Settings(), m_before);
}

TEST_F(TemplateSettingsTest, CancelAndTheCloseBoxChangeNothing)
{
    const wxString title = MainWindow()->GetTitle();
    for (const bool closeBox : {false, true})
    {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const int result = RunSettings([&](wxDialog& dialog) {
            Find<wxTextCtrl>(dialog, "Template_Name")->ChangeValue("Changed");
            Type(Find<wxSpinCtrl>(dialog, "Octave_Setting"), "4");
            Press(dialog, "Restore_Defaults");
            if (closeBox)
                dialog.Close();
            else
                Press(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Steps(), 0);
        ExpectSame(Settings(), m_before);
        EXPECT_EQ(MainWindow()->GetTitle(), title);
    }
}

TEST_F(TemplateSettingsTest, RestoreDefaultsThenOKStoresTheRecordsDefaults)
{
    RunSettings([](wxDialog& dialog) {
        Press(dialog, "Restore_Defaults");
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Template_Name")->GetValue(), "Untitled");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Velocity_Curve")->GetValue(), 3);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Octave_Setting")->GetValue(), 0);
        Press(dialog, wxID_OK);
    });
    ExpectSame(Settings(), CTemplateLocalData());
    EXPECT_EQ(LastStep(), "Edit Template Settings");
}

TEST_F(TemplateSettingsTest, TheGroupPageFollowsTheNumberOfPages)
{
    RunSettings([](wxDialog& dialog) {
        wxSpinCtrl* pages = Find<wxSpinCtrl>(dialog, "Number_Of_Group_Pages");
        wxSpinCtrl* page = Find<wxSpinCtrl>(dialog, "Group_Page_Number");
        Type(pages, "2");
        EXPECT_EQ(page->GetValue(), 2);
        // A page beyond the count is refused.
        Type(page, "3");
        EXPECT_EQ(page->GetValue(), 2);
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Settings().NumberOfGroupPages, 2);
    EXPECT_EQ(Settings().GroupPageNumber, 2);
}

TEST_F(TemplateSettingsTest, NamesStopAtTheirLengths)
{
    RunSettings([&](wxDialog& dialog) {
        const struct
        {
            const char* Field;
            int Length;
        } fields[] = {{"Template_Name", 34}, {"Manufacturer_Name", 13}};
        for (const auto& f : fields)
        {
            SCOPED_TRACE(f.Field);
            wxTextCtrl* field = Find<wxTextCtrl>(dialog, f.Field);
            field->ChangeValue(wxString('x', f.Length));
            field->SetInsertionPointEnd();
            const int beeps = m_beeps;
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = 'y';
            key.m_uniChar = 'y';
            key.SetEventObject(field);
            EXPECT_TRUE(field->ProcessWindowEvent(key)); // dropped
            EXPECT_EQ(m_beeps, beeps + 1);
        }
    });
}

TEST_F(TemplateSettingsTest, PastedNamesAreTheNamesTheTemplateKeeps)
{
    const wxString pasted = wxString::FromUTF8("A\tB\xC3\xA9" "CDEFGHIJKLMNOPQRSTUVWXYZ0123456789-ABCDEFGHIJ");
    // What a file may hold beside what a name field takes stays as it is.
    Settings().SetName("Brass_~");
    RunSettings([&](wxDialog& dialog) {
        wxTextCtrl* name = Find<wxTextCtrl>(dialog, "Template_Name");
        EXPECT_EQ(name->GetValue(), "Brass_~");
        name->SetInsertionPointEnd();
        PasteText(name, "\t1|2");
        EXPECT_EQ(name->GetValue(), "Brass_~12");
        for (const char* layoutName : {"Template_Name", "Manufacturer_Name"})
        {
            wxTextCtrl* field = Find<wxTextCtrl>(dialog, layoutName);
            field->SelectAll();
            PasteText(field, pasted);
        }
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Template_Name")->GetValue(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Manufacturer_Name")->GetValue(), "ABCDEFGHIJKLM");
        EXPECT_EQ(m_beeps, 3);
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Settings().GetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
    EXPECT_EQ(Settings().GetMfrName(), "ABCDEFGHIJKLM");
}

// The names a saved template gives back have no blanks at their end: typed
// there, they are neither kept nor shown once the dialog is opened again,
// and the template saved and opened again has the names it showed.
TEST_F(TemplateSettingsTest, NamesKeepNoBlanksAtTheirEnd)
{
    RunSettings([&](wxDialog& dialog) {
        Find<wxTextCtrl>(dialog, "Template_Name")->SetValue("Brass  ");
        Find<wxTextCtrl>(dialog, "Manufacturer_Name")->SetValue("Maker ");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Settings().GetName(), "Brass");
    EXPECT_EQ(Settings().GetMfrName(), "Maker");
    RunSettings([&](wxDialog& dialog) {
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Template_Name")->GetValue(), "Brass");
        EXPECT_EQ(Find<wxTextCtrl>(dialog, "Manufacturer_Name")->GetValue(), "Maker");
    });
    const std::unique_ptr<CEditorTemplate> reopened(wxGetApp().CreateTemplate());
    int pos = 0;
    ASSERT_TRUE(reopened->FromSysEx(Template().ToSysEx(), &pos));
    EXPECT_EQ(reopened->GetLocals()->GetName(), "Brass");
    EXPECT_EQ(reopened->GetLocals()->GetMfrName(), "Maker");
    EXPECT_EQ(reopened->GetName(), Template().GetName());
}

// A choice that shows no item keeps the value it was given.
TEST_F(TemplateSettingsTest, ChoicesWithoutAnItemKeepTheirValues)
{
    Settings().PadXType = 9;
    Settings().SynthByControl = 7;
    RunSettings([](wxDialog& dialog) {
        EXPECT_EQ(Find<wxChoice>(dialog, "Pad_X_Type")->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(Find<wxChoice>(dialog, "Synth_By_Control")->GetSelection(), wxNOT_FOUND);
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Settings().PadXType, 9);
    EXPECT_EQ(Settings().SynthByControl, 7);
    EXPECT_EQ(Settings().PadYType, kSpringLow);
}
} // namespace
