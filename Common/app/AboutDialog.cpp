#include "Common/app/AboutDialog.h"

#include "Common/app/LoadImageQuietly.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Lines of about this many average characters read comfortably.
constexpr int kWrapCharacters = 60;
}

CAboutDialog::CAboutDialog(wxWindow* parent, const wxString& picturePath, const wxString& title,
                           const wxString& text, int border)
    : wxDialog(parent, 0, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               "dialog"),
      m_text(text)
{
    SetBackgroundColour(*wxWHITE);
    // Painted through a back buffer: the picture is drawn, not a child.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    if (!picturePath.empty())
    {
        // A missing picture leaves its area empty.
        const wxImage image = LoadImageQuietly(picturePath);
        wxSize area;
        if (image.IsOk())
        {
            m_picture = std::make_unique<wxBitmap>(image);
            area = image.GetSize();
        }
        auto* pictureBox = new wxBoxSizer(wxVERTICAL);
        pictureBox->Add(area.x, area.y);
        top->Add(pictureBox);
    }
    SetSizer(top);
    top->Fit(this);

    auto* textBox = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, 0, m_text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // A paragraph on one line would make the box wider than the screen.
    label->Wrap(kWrapCharacters * label->GetCharWidth());
    // Kept off the window's edges on every side, not only above and below.
    textBox->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "button");
    ok->SetDefault();
    textBox->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    top->Add(textBox, 0, wxALIGN_CENTER_VERTICAL);
    top->Fit(this);
    top->SetSizeHints(this);
    Centre(wxBOTH);

    Bind(wxEVT_PAINT, &CAboutDialog::OnPaint, this);
    Bind(wxEVT_BUTTON, &CAboutDialog::OnOK, this, wxID_OK);
}

void CAboutDialog::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_picture)
        dc.DrawBitmap(*m_picture, 0, 0, false);
}

void CAboutDialog::OnOK(wxCommandEvent&)
{
    EndModal(0);
}
