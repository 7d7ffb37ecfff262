#pragma once

#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>

// An image with an anti-aliasing graphics context drawing into it. The
// context writes its pixels back into the image when it goes, so the image
// is taken out through Finish.
class CPictureCanvas
{
public:
    explicit CPictureCanvas(wxImage image);

    wxGraphicsContext& Context() { return *m_context; }
    wxImage Finish();

    // Helpers for the drawing the pictures share.
    void FillRoundedRect(const wxRect2DDouble& rect, double radius, const wxColour& top,
                         const wxColour& bottom);
    void DrawCentredText(const wxString& text, double centreX, double top, const wxFont& font,
                         const wxColour& colour);

private:
    wxImage m_image;
    std::unique_ptr<wxGraphicsContext> m_context;
};
