// A library that is no plug-in and starts a thread as it is loaded, as many
// shared libraries do. The thread runs this library's code until the
// process ends, counting its beats; the file named by
// TESSEL_TEST_THREAD_BEATS, when set, holds the count as text. Unloading the
// library under the thread kills the program.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<long> s_beats{0};

void Beat()
{
    const char* path = std::getenv("TESSEL_TEST_THREAD_BEATS");
    const int file = path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    for (;;)
    {
        const long beats = ++s_beats;
        if (file >= 0)
        {
            char text[24];
            const int length = std::snprintf(text, sizeof text, "%20ld\n", beats);
            const ssize_t written = ::pwrite(file, text, static_cast<std::size_t>(length), 0);
            static_cast<void>(written);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

__attribute__((constructor)) void StartTheThread()
{
    std::thread(Beat).detach();
}
}

extern "C" long TesselTestThreadBeats()
{
    return s_beats.load();
}
