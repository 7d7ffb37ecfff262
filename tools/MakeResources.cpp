// Draws the editor's pictures into a resource folder:
//   tessel_make_resources <folder>
// It needs a display for the toolkit's text drawing (run it under xvfb-run).

#include "tools/BackgroundPicture.h"
#include "tools/FontPicture.h"
#include "tools/KeyboardPictures.h"
#include "tools/SignaturesPicture.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

namespace
{
bool Save(const wxImage& image, const wxString& folder, const wxString& name)
{
    const wxString path = wxFileName(folder, name, "png").GetFullPath();
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
    {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    return true;
}

bool MakeAll(const wxString& folder)
{
    return Save(CFontPicture::Make(), folder, "Font") &&
           Save(CKeyboardPictures::MakeKeyboard(), folder, "Keyboard") &&
           Save(CKeyboardPictures::MakeHandle(true, true), folder, "zoneleft") &&
           Save(CKeyboardPictures::MakeHandle(true, false), folder, "zoneleftgrey") &&
           Save(CKeyboardPictures::MakeHandle(false, true), folder, "zoneright") &&
           Save(CKeyboardPictures::MakeHandle(false, false), folder, "zonerightgrey") &&
           Save(CBackgroundPicture::Make(), folder, "Background") &&
           Save(CSignaturesPicture::Make(), folder, "signatures");
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    // A plain application object: the toolkit needs one to open the display.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const bool ok = MakeAll(wxString::FromUTF8(argv[1]));
    wxEntryCleanup();
    return ok ? 0 : 1;
}
