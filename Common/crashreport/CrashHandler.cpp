#include "Common/crashreport/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
// Read by the handler only; written once, before any handler is installed.
CCrashHandlerSetup s_setup;
char* s_reporterArguments[4];
// The thread that handles a crash (0: none yet) and its signal: one crash
// is handled; another thread's crash meanwhile waits for it to end the
// program.
std::atomic<pid_t> s_handlingThread{0};
std::atomic<int> s_crashSignal{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the crash handler's guard must be usable inside a signal handler");
// The handler runs on a stack of its own, so that a stack overflow still
// leaves room for it.
alignas(16) char s_handlerStack[64 * 1024];

void WriteText(int fd, const char* text, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text)
{
    WriteText(fd, text, std::strlen(text));
}

void WriteNumber(int fd, unsigned long value, unsigned base = 10)
{
    char digits[64];
    std::size_t start = sizeof digits;
    do
    {
        digits[--start] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0);
    WriteText(fd, digits + start, sizeof digits - start);
}

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGSYS:
        return "SIGSYS";
    default:
        return "?";
    }
}

void CopyFile(int out, const char* path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        WriteText(out, buffer, static_cast<std::size_t>(got));
    }
    ::close(in);
}

// What makes the crash file usable on its own: the signal, the frames'
// addresses and the memory map that places them in their files. Nothing
// here needs the dynamic loader's lock.
void WriteCrashFile(int fd, int signal, void* const* frames, int count)
{
    WriteText(fd, s_setup.Title.c_str());
    WriteText(fd, "\nSignal: ");
    WriteNumber(fd, static_cast<unsigned long>(signal));
    WriteText(fd, " (");
    WriteText(fd, SignalName(signal));
    WriteText(fd, ")\nProcess: ");
    WriteNumber(fd, static_cast<unsigned long>(::getpid()));
    char time[kCrashTimeLength + 1];
    FormatCrashTime(std::time(nullptr), time);
    WriteText(fd, "\nTime: ");
    WriteText(fd, time);
    WriteText(fd, "\n\nBacktrace:\n");
    for (int frame = 0; frame < count; ++frame)
    {
        WriteText(fd, "0x");
        WriteNumber(fd, reinterpret_cast<std::uintptr_t>(frames[frame]), 16);
        WriteText(fd, "\n");
    }
    WriteText(fd, "\nMemory map:\n");
    CopyFile(fd, "/proc/self/maps");
}

// The frames' symbols take the dynamic loader's lock, which another thread
// may hold for ever: they come last, for the watchdog to cut short.
void WriteSymbols(int fd, void* const* frames, int count)
{
    WriteText(fd, "\nSymbols:\n");
    ::backtrace_symbols_fd(frames, count, fd);
}

// The reporter starts with no signal blocked and none of our files open.
void StartReporter()
{
    if (::_Fork() != 0)
        return;
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(3, ~0U, 0);
    ::execve(s_setup.ReporterProgram.c_str(), s_reporterArguments, environ);
    ::_exit(127);
}

// The program ends as the signal would have ended it.
[[noreturn]] void EndBySignal(int signal)
{
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);
}

// The crash handler took too long: a lock it needs (the dynamic loader's,
// taken by the backtrace's symbols) may be held by a thread that will never
// let go of it.
void OnWatchdog(int)
{
    EndBySignal(s_crashSignal.load());
}

void StartWatchdog(unsigned seconds)
{
    struct sigaction action{};
    action.sa_handler = OnWatchdog;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
    ::alarm(seconds);
}

void OnFatalSignal(int signal)
{
    const pid_t thread = ::gettid();
    pid_t handling = 0;
    if (!s_handlingThread.compare_exchange_strong(handling, thread))
    {
        // The handler itself failed: end at once.
        if (handling == thread)
            EndBySignal(signal);
        // Another thread is handling its crash and ends the program.
        for (;;)
            ::pause();
    }
    s_crashSignal = signal;
    StartWatchdog(s_setup.WatchdogSeconds);
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    const int fd = ::open(s_setup.CrashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
        WriteCrashFile(fd, signal, frames, count);
    StartReporter();
    if (fd >= 0)
    {
        WriteSymbols(fd, frames, count);
        ::close(fd);
    }
    EndBySignal(signal);
}
}

void FormatCrashTime(std::time_t time, char* text)
{
    // Days to a civil date (proleptic Gregorian calendar, March-based years).
    const long long seconds = time < 0 ? 0 : static_cast<long long>(time);
    const long long days = seconds / 86400;
    const long long secondOfDay = seconds % 86400;
    const long long z = days + 719468;
    const long long era = z / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    const auto put = [&text](long long value, int width) {
        for (int i = width - 1; i >= 0; --i)
        {
            text[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        text += width;
    };
    put(year, 4);
    *text++ = '-';
    put(month, 2);
    *text++ = '-';
    put(day, 2);
    *text++ = ' ';
    put(secondOfDay / 3600, 2);
    *text++ = ':';
    put(secondOfDay / 60 % 60, 2);
    *text++ = ':';
    put(secondOfDay % 60, 2);
    std::memcpy(text, " UTC", 5);
}

bool InstallCrashHandler(const CCrashHandlerSetup& setup)
{
    s_setup = setup;
    s_reporterArguments[0] = s_setup.ReporterProgram.data();
    s_reporterArguments[1] = s_setup.ReporterOption.data();
    s_reporterArguments[2] = s_setup.CrashFile.data();
    s_reporterArguments[3] = nullptr;

    // The first backtrace loads what it needs; a handler must not.
    void* frame[1];
    ::backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = s_handlerStack;
    stack.ss_size = sizeof s_handlerStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    // Not reset on entry: a second thread's crash meanwhile must wait for
    // the first, not end the program half-way through its crash file.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    for (const int signal : kFatalSignals)
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}
