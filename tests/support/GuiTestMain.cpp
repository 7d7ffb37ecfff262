#include "tests/support/TestProductApp.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

// GUI tests run with the real application object as the toolkit's app (the
// test product, which answers as the Tessel until a test turns a switch),
// the toolkit started but the application's own start-up not run: a test
// that needs the whole start-up runs it itself.
#include "tests/support/TestProgramDefaults.inc"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetTestEnvironment();
    // Listing the tests needs no display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Before the toolkit starts: it reads and writes in the home too.
    const auto home = GuardTheMachine();
    wxApp::SetInstance(new CTestProductApp);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    // A toolkit error box would wait for a click that never comes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    SetEditorHost(&wxGetApp());
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    SetEditorHost(nullptr);
    wxEntryCleanup();
    return result;
}
