// A library whose loading never ends: its constructor runs while the thread
// that loads it holds the dynamic loader's lock, says so on the file
// descriptor named by TESSEL_TEST_LOADER_LOCK_READY and waits for ever.
#include <cstdlib>

#include <unistd.h>

namespace
{
__attribute__((constructor)) void HoldTheLoaderLock()
{
    if (const char* ready = std::getenv("TESSEL_TEST_LOADER_LOCK_READY"))
    {
        const char byte = 1;
        const ssize_t written = ::write(std::atoi(ready), &byte, 1);
        static_cast<void>(written);
    }
    for (;;)
        ::pause();
}
}
