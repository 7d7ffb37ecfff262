// A value typed in the settings window belongs to the template of the
// control it was typed for, whatever becomes current before the field lets
// go of it: it lands in that template, marked modified, or nowhere.

#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/SyxFileDropTarget.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/dialogs/EditPanel.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/Common/app/TemplatesByName.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <tuple>

namespace
{
using F = CMainFrame;

// The control typed into: the modulation wheel, which sends a controller.
constexpr int kControl = 65;
constexpr int kTypedNumber = 42;
const wxString kTypedName = "Typed";

// The field that holds what was typed.
enum class Field
{
    Number,
    Name,
};

void PrintTo(Field field, std::ostream* out)
{
    *out << (field == Field::Number ? "a number field" : "a name field");
}

// T1 and T2 open from t1.syx and t2.syx, T2 current, its control shown in
// the settings window.
class SettingsEntryFixture : public AppFixture
{
protected:
    void Open()
    {
        m_device = StartEditor({"Tessel MIDI"}).front();
        ASSERT_GE(MIDIManager::GetInputIndex(), 0);
        for (const char* name : {"T1", "T2"})
            MainWindow()->OpenTemplate(File(name).string(), true);
        m_t1 = One("T1");
        m_t2 = One("T2");
        ASSERT_EQ(MainWindow()->GetCurrentTemplate(), m_t2);
        ASSERT_EQ(m_t2->GetControl(kControl)->GetControlType(), kControlTypeCC);
        m_before = *m_t2->GetControl(kControl);
        m_messages.clear();
    }

    std::filesystem::path File(const char* name)
    {
        const std::filesystem::path path = m_home / (wxString(name).Lower().ToStdString() + ".syx");
        if (!std::filesystem::exists(path))
            WriteFile(path.filename().string(), TemplateDumps::Named(name));
        return path;
    }

    CEditorTemplate* One(const wxString& name) { return TemplatesByName::One(MainWindow()->GetOpenTemplates(), name); }

    bool IsOpen(const CEditorTemplate* editorTemplate)
    {
        return MainWindow() && MainWindow()->GetOpenTemplates().Contains(editorTemplate);
    }

    // The current template's control, double-clicked as a person does.
    void ShowControl()
    {
        CDevicePanel& panel = *MainWindow()->GetDevicePanel();
        panel.GetSelection().Clear();
        panel.SelectControlByID(kControl, true);
        // Edit selection... of the context menu, as a double click does.
        wxCommandEvent edit(wxEVT_MENU, F::kIdEditSelection);
        MainWindow()->ProcessWindowEvent(edit);
        ASSERT_TRUE(MainWindow()->GetEditControlDialog()->IsShown());
    }

    wxTextCtrl* SettingsField(const char* name)
    {
        for (CEditPanel* panel : MainWindow()->GetEditControlDialog()->GetPanels())
        {
            if (auto* field = dynamic_cast<wxTextCtrl*>(panel->FindWindow(XRCID(name))))
                return field;
        }
        ADD_FAILURE() << "no field " << name;
        return nullptr;
    }

    // Types into the field as a person does, without leaving it: a number
    // field takes it when it is left, a name field at once.
    void Type(Field field)
    {
        wxTextCtrl* text = SettingsField(field == Field::Number ? "CC_Number" : "Name");
        ASSERT_NE(text, nullptr);
        m_field = text;
        text->SetFocus();
        if (field == Field::Number)
            text->ChangeValue(wxString::Format("%d", kTypedNumber));
        else
            text->SetValue(kTypedName);
    }

    // The toolkit tells the field it lost the focus, as it does some time
    // after its window hid or went.
    void LeaveField()
    {
        if (!m_field)
            return;
        wxFocusEvent event(wxEVT_KILL_FOCUS, m_field->GetId());
        event.SetEventObject(m_field);
        m_field->ProcessWindowEvent(event);
    }

    // Whether the typed value is in the state.
    bool HasTypedValue(const CBaseControlState& state, Field field) const
    {
        return field == Field::Number ? state.GetMIDIControllerLSBNum() == kTypedNumber
                                      : state.GetName() == kTypedName;
    }

    // The Template menu's label of an open template.
    wxString TemplateItem(const CEditorTemplate* editorTemplate)
    {
        return TemplatesByName::MenuLabel(*MainWindow(), editorTemplate);
    }

    static wxString SaveQuestion(const wxString& path) { return "Save changes to template \"" + path + "\"?"; }

    MIDI::VirtualService::DeviceId m_device = 0;
    CEditorTemplate* m_t1 = nullptr;
    CEditorTemplate* m_t2 = nullptr;
    CBaseControlState m_before;
    wxWeakRef<wxTextCtrl> m_field;
};

// ---- Every way the current template changes while a field holds an entry ----

class SettingsEntryTemplateTest;

struct WayCase
{
    const char* Name;
    // Listening before the control is shown.
    bool Listens;
    // The answers to the message boxes, in order (OK when none is left).
    std::vector<int> Answers;
    // It asks about every modified template it would close.
    bool AsksAboutT2;
    std::function<void(SettingsEntryTemplateTest&)> Run;
};

void PrintTo(const WayCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SettingsEntryTemplateTest : public SettingsEntryFixture,
                                  public testing::WithParamInterface<std::tuple<WayCase, Field>>
{
public:
    void Receive()
    {
        m_midi->Inject(m_device, TemplateDumps::Named("Received"));
        ASSERT_TRUE(m_midi->WaitIdle());
        RunIdle(3);
    }

    void Drop()
    {
        auto* target = dynamic_cast<CSyxFileDropTarget*>(MainWindow()->GetPanelCanvas()->GetDropTarget());
        ASSERT_NE(target, nullptr);
        wxArrayString paths;
        paths.Add(File("T3").string());
        EXPECT_TRUE(target->OnDropFiles(0, 0, paths));
    }

    bool Menu(int id) { return MenuCommand(id); }
    CMainFrame* Window() { return MainWindow(); }
    void AnswerFileDialog(const std::filesystem::path& path) { m_fileAnswers.push_back(wxString(path.string())); }
    void Idle(int passes) { RunIdle(passes); }
    CEditorTemplate* T1() { return m_t1; }
    using SettingsEntryFixture::File;
};

using T = SettingsEntryTemplateTest;

const WayCase kWays[] = {
    {"ADumpReceived", true, {}, false, [](T& t) { t.Receive(); }},
    {"AHeldArrivalOpening", true, {}, false,
     [](T& t) {
         {
             // Something asks meanwhile (a message from the idle pass).
             const CQuestionWatch::CScope asking;
             t.Receive();
             ASSERT_EQ(t.Window()->GetOpenTemplates().GetCount(), 2) << "held while asking";
         }
         t.Idle(2);
     }},
    {"AFileDropped", false, {}, false, [](T& t) { t.Drop(); }},
    {"CloseOfTheCurrentTemplate", false, {wxCANCEL}, true, [](T& t) { ASSERT_TRUE(t.Menu(F::kIdClose)); }},
    {"RevertOfTheCurrentTemplate", false, {wxYES}, false,
     [](T& t) { t.Window()->OpenTemplate(t.File("T2").string(), true); }},
    {"ASwitchFromTheTemplateMenu", false, {}, false,
     [](T& t) {
         const COpenTemplates& open = t.Window()->GetOpenTemplates();
         for (int i = 0; i < open.GetCount(); ++i)
         {
             if (open.Get(i) == t.T1())
             {
                 ASSERT_TRUE(t.Menu(F::kIdTemplateFirst + i));
             }
         }
     }},
    {"New", false, {}, false, [](T& t) { ASSERT_TRUE(t.Menu(F::kIdNew)); }},
    {"Open", false, {}, false,
     [](T& t) {
         t.AnswerFileDialog(t.File("T3"));
         ASSERT_TRUE(t.Menu(F::kIdOpen));
     }},
    {"Quit", false, {wxCANCEL}, true, [](T& t) { ASSERT_TRUE(t.Menu(F::kIdQuit)); }},
};

TEST_P(SettingsEntryTemplateTest, TheEntryLandsInItsOwnTemplateOrNowhere)
{
    const WayCase& way = std::get<0>(GetParam());
    const Field field = std::get<1>(GetParam());
    Open();
    if (way.Listens)
    {
        ASSERT_TRUE(MenuCommand(F::kIdListen));
    }
    ShowControl();
    const CBaseControlState t1Before = *m_t1->GetControl(kControl);
    Type(field);
    // A name field takes its text at once: T2 has it before anything changes.
    const bool takenAtOnce = field == Field::Name;
    ASSERT_EQ(!m_t2->IsSaved(), takenAtOnce);
    const int t2Steps = m_t2->GetHistorySize();
    m_answer = [answers = way.Answers, next = std::size_t(0)](const Message&) mutable {
        return next < answers.size() ? answers[next++] : wxOK;
    };

    way.Run(*this);
    LeaveField();
    RunIdle(2);

    // No other template took the entry or an undo step.
    EXPECT_EQ(m_t1->GetHistorySize(), 0);
    EXPECT_EQ(*m_t1->GetControl(kControl), t1Before);
    const COpenTemplates& open = MainWindow()->GetOpenTemplates();
    for (int i = 0; i < open.GetCount(); ++i)
    {
        const CEditorTemplate* other = open.Get(i);
        if (other == m_t2 || other == m_t1)
            continue;
        SCOPED_TRACE(other->GetLocals()->GetName().utf8_string());
        EXPECT_EQ(other->GetHistorySize(), 0);
        EXPECT_FALSE(HasTypedValue(*other->GetControl(kControl), field));
    }

    if (IsOpen(m_t2))
    {
        const CBaseControlState& now = *m_t2->GetControl(kControl);
        if (HasTypedValue(now, field))
        {
            // In T2, one step more, marked modified where a person sees it.
            EXPECT_FALSE(m_t2->IsSaved());
            EXPECT_EQ(m_t2->GetHistorySize(), t2Steps + (takenAtOnce ? 0 : 1));
            EXPECT_EQ(TemplateItem(m_t2), m_t2->GetFileName() + "*");
            // A question about closing that came while T2 held it was
            // about T2; closing it asked.
            bool asked = false;
            for (const wxString& text : MessageTexts())
            {
                if (text.StartsWith("Save changes"))
                {
                    EXPECT_EQ(text, SaveQuestion(m_t2->GetFileName()));
                    asked = true;
                }
            }
            EXPECT_EQ(asked, way.AsksAboutT2);
        }
        else
        {
            EXPECT_EQ(now, m_before);
        }
    }

    // Undo in whichever template is current now touches nothing else.
    CEditorTemplate* current = MainWindow() ? MainWindow()->GetCurrentTemplate() : nullptr;
    if (current && current != m_t2)
    {
        const bool t2Open = IsOpen(m_t2);
        const CBaseControlState t2Now = t2Open ? *m_t2->GetControl(kControl) : CBaseControlState();
        while (MenuCommand(F::kIdUndo))
        {
        }
        if (t2Open)
        {
            EXPECT_EQ(*m_t2->GetControl(kControl), t2Now);
        }
        EXPECT_EQ(*m_t1->GetControl(kControl), t1Before);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsEntryTemplateTest,
                         testing::Combine(testing::ValuesIn(kWays), testing::Values(Field::Number, Field::Name)),
                         [](const testing::TestParamInfo<SettingsEntryTemplateTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) == Field::Number ? "_NumberField" : "_NameField");
                         });

// ---- Every way out while a field holds an entry -------------------------------

enum class WayOut
{
    Quit,
    CloseBox,
    Sigterm,
    Sigint,
};

const char* WayOutName(WayOut way)
{
    const char* names[] = {"Quit", "CloseBox", "Sigterm", "Sigint"};
    return names[static_cast<int>(way)];
}

void PrintTo(WayOut way, std::ostream* out)
{
    *out << WayOutName(way);
}

class SettingsEntryWayOutTest : public SettingsEntryFixture, public testing::WithParamInterface<WayOut>
{
};

TEST_P(SettingsEntryWayOutTest, TheSettingsWindowGoesBeforeTheTemplatesItEdits)
{
    Open();
    ShowControl();
    Type(Field::Number);
    // When the settings window goes, the toolkit may still tell a field
    // that holds an entry it lost the focus: the field's control must still
    // be there, or the field let go of it.
    bool gone = false;
    CEditControlDialog* settings = MainWindow()->GetEditControlDialog();
    settings->Bind(wxEVT_DESTROY, [this, settings, &gone](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == settings)
        {
            gone = true;
            // An entry the field still holds then (the toolkit may have
            // told it of a focus loss before) is dropped: the window let go
            // of its fields first.
            const int steps = m_t2->GetHistorySize();
            if (m_field)
                m_field->ChangeValue(wxString::Format("%d", kTypedNumber + 1));
            LeaveField();
            EXPECT_EQ(m_t2->GetHistorySize(), steps);
            EXPECT_NE(m_t2->GetControl(kControl)->GetMIDIControllerLSBNum(), kTypedNumber + 1);
        }
        event.Skip();
    });
    m_answer = [](const Message&) { return wxNO; };

    switch (GetParam())
    {
    case WayOut::Quit:
        ASSERT_TRUE(MenuCommand(F::kIdQuit));
        break;
    case WayOut::CloseBox:
        MainWindow()->Close(false);
        break;
    case WayOut::Sigterm:
    case WayOut::Sigint:
        // A real signal: the time limit it starts (an alarm that would end
        // this test program 10 s later) and the program's handlers go with
        // the fixture's teardown.
        ASSERT_EQ(std::raise(GetParam() == WayOut::Sigterm ? SIGTERM : SIGINT), 0);
        // The signal reaches the program through its main loop, which it
        // ends; from any other loop the program would end at once.
        App().MainLoop();
        break;
    }
    ASSERT_TRUE(!MainWindow() || wxPendingDelete.Member(MainWindow())) << "the window is going";
    // Quit and the close box ask about T2 once it took the entry; a signal
    // asks nothing.
    const bool asks = GetParam() == WayOut::Quit || GetParam() == WayOut::CloseBox;
    if (asks)
    {
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{SaveQuestion(File("T2").string())});
    }
    else
    {
        EXPECT_TRUE(m_messages.empty());
    }
    if (MainWindow())
        App().wxApp::ProcessIdle(); // deletes the window
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_TRUE(gone);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, SettingsEntryWayOutTest,
                         testing::Values(WayOut::Quit, WayOut::CloseBox, WayOut::Sigterm, WayOut::Sigint),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             return std::string(WayOutName(info.param));
                         });
} // namespace
