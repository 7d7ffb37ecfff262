#include "product/TesselEditorApp.h"

#include <wx/init.h>

namespace
{
wxAppConsole* CreateTesselApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new CTesselEditorApp;
}

// Registers the factory before the entry point runs.
const wxAppInitializer s_appInitializer(CreateTesselApp);
}

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
