// Writes a new Tessel template, named as asked, to a .syx file: the
// end-to-end runs make their template files with the editor's own writer.
// With --name-controls every control is named "Ctl " and its number, so
// that a test can tell from the status bar which control is selected.
//
//     tessel_e2e_template FILE NAME [--name-controls]

#include "Common/formats/SarnixTemplate.h"
#include "Common/model/BaseControlState.h"
#include "tests/support/TestHost.h"

#include <cstdio>
#include <cstring>

#include <wx/filename.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    const bool nameControls = argc == 4 && std::strcmp(argv[3], "--name-controls") == 0;
    if (argc != 3 && !nameControls)
    {
        std::fprintf(stderr, "usage: %s FILE NAME [--name-controls]\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    CTestHost host;
    CSarnixTemplate editorTemplate;
    editorTemplate.SetName(wxString::FromUTF8(argv[2]));
    for (int id = 0; nameControls && id <= editorTemplate.GetMaxControlID(); ++id)
    {
        if (CBaseControlState* state = editorTemplate.GetControl(id))
            state->SetName(wxString::Format("Ctl %d", id));
    }
    if (!editorTemplate.ToSysEx().WriteToFile(wxFileName(wxString::FromUTF8(argv[1])), false))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
