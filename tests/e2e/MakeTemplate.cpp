// Writes a new Tessel template, named as asked, to a .syx file: the
// end-to-end runs make their template files with the editor's own writer.
//
//     tessel_e2e_template FILE NAME

#include "Common/formats/SarnixTemplate.h"
#include "tests/support/TestHost.h"

#include <cstdio>

#include <wx/filename.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s FILE NAME\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    CTestHost host;
    CSarnixTemplate editorTemplate;
    editorTemplate.SetName(wxString::FromUTF8(argv[2]));
    if (!editorTemplate.ToSysEx().WriteToFile(wxFileName(wxString::FromUTF8(argv[1])), false))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
