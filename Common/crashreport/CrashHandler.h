#pragma once

#include <array>
#include <csignal>
#include <ctime>
#include <string>

// What the fatal-signal handler does, fixed when it is installed.
struct CCrashHandlerSetup
{
    std::string Title;           // the first line of the crash file
    std::string CrashFile;       // written on a crash, replacing an older one
    std::string ReporterProgram; // started as: program, option, crash file
    std::string ReporterOption;
    // The handler's work gets this long; then the program ends by the
    // signal whatever it was doing.
    unsigned WatchdogSeconds = 10;
};

// The fatal signals the handler takes, in the order they are installed.
// Not SIGXFSZ: the program ignores it, and a write past the file-size limit
// fails as any other.
constexpr std::array<int, 5> kFatalSignals = {SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS};

// Installs the handler for the fatal signals. On one of them it writes the
// crash file (the signal, the backtrace's addresses and the memory map),
// starts the reporter as a process of its own, adds the backtrace's symbols
// to the file and ends the program by the same signal, doing only what is
// safe inside a signal handler. A crash on another thread
// meanwhile waits for the first one's end. The calling thread gets a signal
// stack; every other thread makes its own (CSignalStack). False when a
// handler could not be installed.
bool InstallCrashHandler(const CCrashHandlerSetup& setup);

// "2024-03-05 13:07:09 UTC" into text (at least kCrashTimeLength + 1
// characters), without anything a signal handler may not call.
constexpr std::size_t kCrashTimeLength = 23;
void FormatCrashTime(std::time_t time, char* text);
