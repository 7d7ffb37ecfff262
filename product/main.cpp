#include "product/TesselEditorApp.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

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
    // Release builds (NDEBUG) check nothing of the toolkit's at run time.
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv);
}
