#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <wx/init.h>

// Every core test runs with the Tessel's traits installed; a test that
// wants to see messages makes its own CTestHost, which stacks on this one.
#include "tests/support/TestProgramDefaults.inc"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetTestEnvironment();
    const auto home = testing::GTEST_FLAG(list_tests) ? nullptr : GuardTheMachine();
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    CTestHost host;
    return RUN_ALL_TESTS();
}
