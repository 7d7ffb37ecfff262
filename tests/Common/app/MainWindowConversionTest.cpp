#include "tests/support/AppFixture.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/Command.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/MirozanDumpBytes.h"
#include "tests/support/PavrekDumpBytes.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/TestProductApp.h"

#include <wx/app.h>
#include <wx/menu.h>

#include <functional>
#include <memory>

namespace
{
using F = CMainFrame;

const wxString kImportedTail =
    "\n\nYou can find all of the controls from the original template by right-clicking on a control and choosing "
    "\"Imported Controls\".";

// A template of the older Quenlo controller with two CC controls.
QuenloDumpBytes::Bytes QuenloDump()
{
    QuenloDumpBytes::Settings settings;
    settings.name = "Quenlo Strings";
    QuenloDumpBytes::Record cutoff;
    cutoff.type = 0x01;
    cutoff.name = "Filter Cutoff";
    QuenloDumpBytes::Record resonance = cutoff;
    resonance.name = "Resonance";
    return QuenloDumpBytes::Dump(settings, {{0, cutoff}, {1, resonance}});
}

class MainWindowConversionTest : public AppFixture
{
protected:
    void TearDown() override
    {
        TestProduct().UpdateOS = false;
        TestProduct().MinimumOSVersion = COSVersion();
        AppFixture::TearDown();
    }

    void Start() { m_device = StartEditor({"Tessel MIDI"}).front(); }

    CEditorTemplate* Current() { return MainWindow()->GetCurrentTemplate(); }

    MIDI::VirtualService::DeviceId m_device = 0;
};

TEST_F(MainWindowConversionTest, AnOlderModelsFileOpensConvertedAndModified)
{
    Start();
    const auto path = WriteFile("strings.syx", QuenloDump());
    MainWindow()->OpenTemplate(path.string(), true);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages[0].Text,
              "This template has been imported from a template originally for the Quenlo.\n\nIf you save this "
              "template, it will be saved as a Tessel template, which may result in loss of data.  To avoid this, "
              "choose \"Save As...\" from the File menu." +
                  kImportedTail);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetLocals()->GetName(), "Quenlo Strings");
    EXPECT_FALSE(Current()->IsSaved());
    // It keeps its source file, which Save never writes over unasked.
    EXPECT_EQ(Current()->GetFileName(), path.string());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string() + "*");
    EXPECT_EQ(StatusText(), "Opened template: " + path.string());
}

TEST_F(MainWindowConversionTest, ImportingControlsOfAnOlderModelAppendsThemSilently)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("mine.syx", TemplateDumps::Named("Mine")).string(), true);
    const auto path = WriteFile("strings.syx", QuenloDump());
    m_fileAnswers.push_back(wxString(path.string()));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls));
    EXPECT_TRUE(m_messages.empty());
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(Current()->GetLocals()->GetName(), "Mine");
    ASSERT_EQ(Current()->GetImportedControls().size(), 2u);
    EXPECT_EQ(Current()->GetImportedControls()[0].GetLongName(), "Filter Cutoff");

    // A second import appends again.
    m_fileAnswers.push_back(wxString(path.string()));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls));
    EXPECT_EQ(Current()->GetImportedControls().size(), 4u);
}

TEST_F(MainWindowConversionTest, RevertingDuringImportKeepsTheHistoryAndTheImportedControls)
{
    Start();
    const auto mine = WriteFile("mine.syx", TemplateDumps::Named("Mine"));
    MainWindow()->OpenTemplate(mine.string(), true);
    m_fileAnswers.push_back(wxString(WriteFile("strings.syx", QuenloDump()).string()));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls));
    ASSERT_EQ(Current()->GetImportedControls().size(), 2u);
    struct Rename : ICommand
    {
        explicit Rename(CEditorTemplate* t) : Target(t) {}
        void Execute() override { Target->GetLocals()->SetName("Renamed"); }
        void UnExecute() override { Target->GetLocals()->SetName("Mine"); }
        bool RefreshDialog(bool) override { return true; }
        wxString GetDescription() const override { return "Rename Template"; }
        CEditorTemplate* Target;
    };
    CEditorTemplate* before = Current();
    before->Submit(std::make_unique<Rename>(before));
    ASSERT_FALSE(before->IsSaved());

    // Import Controls of its own file, answered Yes to the revert question.
    m_answer = [](const Message&) { return wxYES; };
    m_fileAnswers.push_back(wxString(mine.string()));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls));
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"This template is already loaded.  Do you want to revert to the version on disk?"});
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(Current(), before); // read again in place
    EXPECT_EQ(Current()->GetLocals()->GetName(), "Mine");
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_TRUE(Current()->CanUndo());
    ASSERT_EQ(Current()->GetImportedControls().size(), 2u);
    EXPECT_EQ(Current()->GetImportedControls()[0].GetLongName(), "Filter Cutoff");
    EXPECT_EQ(Current()->GetImportedControls()[1].GetLongName(), "Resonance");
    EXPECT_EQ(StatusText(), "Opened template: " + mine.string());
}

TEST_F(MainWindowConversionTest, AReceivedOlderModelsDumpIsConvertedWithItsOwnMessage)
{
    // With a minimum operating-system version, a received template of the
    // product's own model may bring up the old-system warning; a converted
    // one brings up its conversion message alone.
    TestProduct().UpdateOS = true;
    TestProduct().MinimumOSVersion = COSVersion(0x11, 0x05);
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    m_midi->InjectSplit(m_device, QuenloDump(), 128);
    ASSERT_TRUE(m_midi->WaitIdle());
    RunIdle(3);
    // The conversion's message alone, and no other dialog.
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"This template has been recieved from a Quenlo.\n\nIt has been "
                                                    "converted to a Tessel template, which will not load back onto "
                                                    "the Quenlo." +
                                                    kImportedTail});
    EXPECT_TRUE(m_unattendedDialogs.empty());
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(Current()->GetLocals()->GetName(), "Quenlo Strings");
    EXPECT_FALSE(Current()->HasFile());
}

// ---- Saving a converted template -------------------------------------------

struct OlderModelCase
{
    const char* Model;
    std::function<QuenloDumpBytes::Bytes()> Dump;
};

void PrintTo(const OlderModelCase& c, std::ostream* out)
{
    *out << c.Model;
}

class SavingAConvertedTemplateTest : public MainWindowConversionTest, public testing::WithParamInterface<OlderModelCase>
{
};

TEST_P(SavingAConvertedTemplateTest, NeverWritesOverTheOlderFileUnlessItsNameIsChosen)
{
    Start();
    const QuenloDumpBytes::Bytes older = GetParam().Dump();
    const auto path = WriteFile("older.syx", older);
    MainWindow()->OpenTemplate(path.string(), true);
    ASSERT_NE(Current(), nullptr);
    ASSERT_FALSE(Current()->IsSaved());
    const wxString ownName = Current()->GetNameAsFileName();
    m_messages.clear();

    // Save asks for a file, beside the older one under the template's own
    // name; cancelled, nothing is written.
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Message, "Save Template");
    EXPECT_EQ(m_fileDialogs[0].Folder, m_home.string());
    EXPECT_EQ(m_fileDialogs[0].File, ownName);
    EXPECT_EQ(StatusText(), "Save canceled");
    EXPECT_EQ(ReadFile(path), older);
    EXPECT_FALSE(Current()->IsSaved());

    // Close, and closing the window (Quit), answered Yes, go the same way:
    // the template stays open and the file as it was.
    m_answer = [](const Message&) { return wxYES; };
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    EXPECT_EQ(m_fileDialogs.size(), 2u);
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    MainWindow()->Close();
    EXPECT_EQ(m_fileDialogs.size(), 3u);
    EXPECT_FALSE(wxPendingDelete.Member(MainWindow()));
    EXPECT_EQ(ReadFile(path), older);
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>(2, "Save changes to template \"" + path.string() + "\"?")));

    // Its own name chosen: asked before the older file is replaced.
    m_messages.clear();
    m_answer = [](const Message&) { return wxNO; };
    m_fileAnswers = {wxString(path.string()), std::nullopt};
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A file named \"older.syx\" already exists in \"" +
                                                    m_home.string() + "\".\n\nDo you want to replace it?"});
    EXPECT_EQ(ReadFile(path), older);

    // Saved under a new name: the Tessel's template there; the next Save
    // writes it in place.
    const auto converted = m_home / "converted.syx";
    m_fileAnswers = {wxString(converted.string())};
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_EQ(ReadFile(converted).size(), SarnixDumpBytes::kLength);
    EXPECT_EQ(ReadFile(path), older);
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_EQ(Current()->GetFileName(), converted.string());
    m_fileDialogs.clear();
    Current()->SetSaved(false);
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_TRUE(m_fileDialogs.empty());
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_EQ(StatusText(), "Saved template to: " + converted.string());
}

INSTANTIATE_TEST_SUITE_P(Models, SavingAConvertedTemplateTest,
                         testing::Values(OlderModelCase{"Kalvo", KalvoDumpBytes::FactoryDump},
                                         OlderModelCase{"Quenlo", QuenloDump},
                                         OlderModelCase{"Pavrek", PavrekDumpBytes::FactoryDump},
                                         OlderModelCase{"Mirozan", MirozanDumpBytes::FactoryDump}),
                         [](const testing::TestParamInfo<OlderModelCase>& info) { return std::string(info.param.Model); });
} // namespace
