// The main of the benchmarks of code without a window: the toolkit's base
// started and the stand-in host of the tests installed, with the product's
// real traits, in a home of its own (a data-error file, preferences).
#include "tests/support/PrivateHome.h"
#include "tests/support/TestHost.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    const CPrivateHome home;
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    CTestHost host;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
