// The editor as a product that has the operating-system update (minimum
// version 2.1.05) and the patch librarian, for the end-to-end tests of
// those dialogs.
#include "tests/support/TestProductApp.h"

#include <wx/init.h>

namespace
{
wxAppConsole* CreateTestProduct()
{
    auto* app = new CTestProductApp;
    app->UpdateOS = true;
    app->MinimumOSVersion = COSVersion(0x11, 0x05);
    app->PatchLibrarian = true;
    return app;
}

const wxAppInitializer s_appInitializer(CreateTestProduct);
}

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
