// Writes the factory bank that ships beside the program:
//   tessel_make_factory_bank <resource folder>/FactorySettings.blk
// No display needed.

#include "tests/support/TestHost.h"
#include "tools/FactoryBank.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <FactorySettings.blk>\n", argv[0]);
        return 2;
    }
    // The template code asks the product's traits through a host; nothing
    // here shows a message.
    CTestHost host;
    if (!WriteFactoryBank(wxString::FromUTF8(argv[1])))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
