#include "tools/SignaturesPicture.h"

#include "tools/Emblem.h"
#include "tools/PictureCanvas.h"

#include <wx/font.h>

wxImage CSignaturesPicture::Make()
{
    wxImage white(kWidth, kHeight);
    white.SetRGB(wxRect(0, 0, kWidth, kHeight), 255, 255, 255);
    CPictureCanvas canvas(white);
    CEmblem::Draw(canvas.Context(), kWidth / 2.0, 62, 42);

    wxFont title(wxFontInfo(wxSize(0, 21)).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans").Bold());
    canvas.DrawCentredText("Tessel Editor", kWidth / 2.0, 118, title, wxColour(40, 44, 52));
    wxFont maker(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans"));
    canvas.DrawCentredText("for the Brelmark Tessel", kWidth / 2.0, 146, maker, wxColour(110, 114, 122));
    return canvas.Finish();
}
