#include "tests/support/AppFixture.h"

#include "Common/app/AboutDialog.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/app/MainFrame.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace
{
using F = CMainFrame;

class SmallDialogsTest : public AppFixture
{
protected:
    // The text's words, whatever breaks its lines.
    static wxString Words(const wxString& text)
    {
        wxString words;
        for (wxStringTokenizer tokens(text, " \n", wxTOKEN_STRTOK); tokens.HasMoreTokens();)
            words += tokens.GetNextToken() + " ";
        return words;
    }

    static wxStaticText* TextOf(wxWindow& dialog)
    {
        for (wxWindow* child : dialog.GetChildren())
        {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                return text;
        }
        return nullptr;
    }
};

TEST_F(SmallDialogsTest, AboutBoxShowsTheProductsTextAndClosesWithOK)
{
    StartEditor();
    int result = 1;
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "About Tessel Editor");
        ASSERT_NE(TextOf(dialog), nullptr);
        // Wrapped into lines, word for word the product's text.
        EXPECT_EQ(Words(TextOf(dialog)->GetLabel()), Words(App().GetAboutText()));
        EXPECT_LE(dialog.GetSize().x, 800);
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetLabel(), "OK");
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(ok);
        dialog.ProcessWindowEvent(event);
        result = dialog.GetReturnCode();
    });
    ASSERT_TRUE(MenuCommand(F::kIdAbout));
    EXPECT_EQ(result, 0);
}

TEST_F(SmallDialogsTest, AboutTextIsWrappedAndKeptOffTheEdges)
{
    wxString paragraph;
    for (int i = 0; i < 120; ++i)
        paragraph += "word ";
    CAboutDialog dialog(nullptr, "", "About", "Title\n\n" + paragraph, 26);
    wxStaticText* text = TextOf(dialog);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(dialog.GetSize().x, 800);
    EXPECT_GT(text->GetLabel().Freq('\n'), 3);
    EXPECT_EQ(Words(text->GetLabel()), Words("Title " + paragraph));
    // The border on the left and the right as well.
    EXPECT_GE(text->GetPosition().x, 26);
    EXPECT_LE(text->GetRect().GetRight(), dialog.GetClientSize().x - 26);
}

TEST_F(SmallDialogsTest, AboutTextStandsRightOfThePicture)
{
    wxImage picture(120, 90);
    const auto path = m_home / "picture.png";
    ASSERT_TRUE(picture.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
    struct Case
    {
        wxString Path;
        bool TextAfterPicture;
    };
    for (const Case& c : {Case{wxString(path.string()), true}, Case{"", false},
                          Case{wxString((m_home / "missing.png").string()), false}})
    {
        CAboutDialog dialog(nullptr, c.Path, "About", "Some text", 26);
        wxStaticText* text = TextOf(dialog);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetPosition().x >= 120, c.TextAfterPicture) << c.Path;
        if (c.TextAfterPicture)
        {
            EXPECT_GE(dialog.GetClientSize().y, 90);
        }
    }
}

TEST_F(SmallDialogsTest, HideControlTakesTheControlOutOfItsLayout)
{
    wxDialog dialog(nullptr, wxID_ANY, "Hide");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxTextCtrl(&dialog, wxID_ANY);
    auto* second = new wxTextCtrl(&dialog, wxID_ANY);
    auto* loose = new wxButton(&dialog, wxID_ANY, "Loose");
    sizer->Add(first);
    sizer->Add(second);
    dialog.SetSizer(sizer);
    dialog.Layout();

    HideControl(first, false);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(sizer->GetItemCount(), 2u);

    HideControl(first, true);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(sizer->GetItemCount(), 1u);
    EXPECT_EQ(first->GetContainingSizer(), nullptr);
    EXPECT_EQ(second->GetPosition().y, 0); // takes the freed place

    HideControl(loose, true);
    EXPECT_FALSE(loose->IsShown());
}

struct FileDialogCase
{
    const char* Path;
    const char* Folder;
    const char* File;
};

void PrintTo(const FileDialogCase& c, std::ostream* out)
{
    *out << '"' << c.Path << '"';
}

class ChooseFileTest : public SmallDialogsTest, public testing::WithParamInterface<FileDialogCase>
{
};

TEST_P(ChooseFileTest, StartsInTheFolderAndWithTheNameOfThePath)
{
    const FileDialogCase& c = GetParam();
    wxString path = c.Path;
    EXPECT_FALSE(ChooseOpenFile(path, "SysEx Dump (*.syx)|*.syx")); // cancelled
    EXPECT_EQ(path, c.Path);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Folder, c.Folder);
    EXPECT_EQ(m_fileDialogs[0].File, c.File);
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_OPEN);
}

INSTANTIATE_TEST_SUITE_P(Paths, ChooseFileTest,
                         testing::Values(FileDialogCase{"/home/user/one.syx", "/home/user", "one.syx"},
                                         FileDialogCase{"one.syx", "", "one.syx"},
                                         FileDialogCase{"/one.syx", "", "one.syx"},
                                         FileDialogCase{"/home/user/", "/home/user", ""},
                                         FileDialogCase{"", "", ""}));

TEST_F(SmallDialogsTest, ChosenFileReplacesThePath)
{
    wxString path = "/old/one.syx";
    m_fileAnswers.push_back(wxString("/new/two.syx"));
    EXPECT_TRUE(ChooseSaveFile(path, "SysEx Dump", ".syx"));
    EXPECT_EQ(path, "/new/two.syx");
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    // The editor asks before a file is replaced, about the name it writes.
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_SAVE);
    EXPECT_EQ(m_fileDialogs[0].Wildcard, "SysEx Dump (*.syx)|*.syx;*.[sS][yY][xX]|All files (*)|*");
}
} // namespace
