#include "Common/crashreport/CrashHandler.h"
#include "midi/VirtualService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string Text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A crashing child that has not ended by then is taken to hang.
constexpr auto kChildTimeLimit = std::chrono::seconds(30);

// The lines after a heading of the crash file, up to the next empty line.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading)
{
    const auto start = std::find(lines.begin(), lines.end(), heading);
    if (start == lines.end())
        return {};
    return {start + 1, std::find(start + 1, lines.end(), std::string())};
}

// Whether a frame's address, written as 0x and lower-case hexadecimal
// digits, lies in an executable mapping of the memory map.
bool IsCodeAddress(const std::string& frame, const std::vector<std::string>& map)
{
    if (frame.size() < 3 || !frame.starts_with("0x") ||
        frame.find_first_not_of("0123456789abcdef", 2) != std::string::npos)
        return false;
    const unsigned long long address = std::stoull(frame.substr(2), nullptr, 16);
    for (const std::string& mapping : map)
    {
        // "start-end perms offset device inode path"
        std::istringstream in(mapping);
        std::string range;
        std::string permissions;
        in >> range >> permissions;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos || permissions.size() < 3 || permissions[2] != 'x')
            continue;
        if (address >= std::stoull(range.substr(0, dash), nullptr, 16) &&
            address < std::stoull(range.substr(dash + 1), nullptr, 16))
            return true;
    }
    return false;
}

void WriteToAReadOnlyPage()
{
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
}

// Calls itself until the thread's stack runs out.
volatile bool s_deepEnough = false;
int Deeper(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (s_deepEnough)
        return frame[0];
    return Deeper(depth + 1) + frame[0];
}

// The signals the thread blocks (its SigBlk line in /proc).
unsigned long long BlockedSignals(pid_t process, const std::string& thread)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/task/" + thread + "/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with("SigBlk:"))
            return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

// How many of the process's threads are inside a handler of the signal.
int ThreadsHandling(pid_t process, int signal)
{
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error))
    {
        if (BlockedSignals(process, task.path().filename().string()) & (1ULL << (signal - 1)))
            ++count;
    }
    return count;
}

class CrashChild : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reporter stand-in writes down how it was started and which
        // signals it has blocked. It reads its mask with builtins only: the
        // shell blocks every signal while it forks a command.
        const std::string script = "#!/bin/sh\n"
                                   "while IFS= read -r line; do case \"$line\" in SigBlk*) "
                                   "printf '%s\\n' \"$line\" > '" +
                                   m_folder.Path("blocked").string() +
                                   "';; esac; done < /proc/$$/status\n"
                                   "printf '%s\\n' \"$@\" > '" +
                                   m_folder.Path("arguments.tmp").string() + "'\nmv '" +
                                   m_folder.Path("arguments.tmp").string() + "' '" +
                                   m_folder.Path("arguments").string() + "'\n";
        m_folder.Write("reporter", std::vector<unsigned char>(script.begin(), script.end()));
        ::chmod(m_folder.Path("reporter").c_str(), 0700);
    }

    // Starts a child that installs the handler and runs crash; the child
    // waits for its end afterwards.
    pid_t StartChild(const std::function<void()>& crash, unsigned watchdogSeconds = 10)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            CCrashHandlerSetup setup{"Tessel Editor crashed", m_folder.Path("crash.log").string(),
                                     m_folder.Path("reporter").string(), "--crash-report"};
            setup.WatchdogSeconds = watchdogSeconds;
            InstallCrashHandler(setup);
            crash();
            for (;;)
                ::pause();
        }
        m_child = child;
        m_running = true;
        return child;
    }

    // A test that stopped early leaves no child behind.
    void TearDown() override
    {
        if (m_running)
        {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }

    // The child's wait status once it ended; a child still there after the
    // time limit is killed and the test fails.
    int WaitForChild(pid_t child, std::chrono::seconds limit = kChildTimeLimit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the crashed child did not end within " << limit.count() << " s";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_running = false;
        return status;
    }

    int RunChild(const std::function<void()>& crash, unsigned watchdogSeconds = 10)
    {
        return WaitForChild(StartChild(crash, watchdogSeconds));
    }

    std::vector<std::string> CrashFileLines() const { return Lines(Text(m_folder.Read("crash.log"))); }

    // What makes a report of the crash without the frames' symbols: the
    // crash file's header, the frames' addresses in the program's code, the
    // memory map, and the reporter started on the file.
    void ExpectUsableReport(const std::vector<std::string>& lines, const std::string& signalLine) const
    {
        ASSERT_GE(lines.size(), 6u) << "no crash file";
        EXPECT_EQ(lines[0], "Tessel Editor crashed");
        EXPECT_EQ(lines[1], signalLine);
        EXPECT_EQ(lines[2], "Process: " + std::to_string(m_child));
        EXPECT_TRUE(lines[3].starts_with("Time: 2") && lines[3].ends_with(" UTC")) << lines[3];
        EXPECT_EQ(lines[5], "Backtrace:");
        const std::vector<std::string> frames = Section(lines, "Backtrace:");
        const std::vector<std::string> map = Section(lines, "Memory map:");
        EXPECT_GE(frames.size(), 3u) << "no frame in the backtrace";
        for (const std::string& frame : frames)
            EXPECT_TRUE(IsCodeAddress(frame, map)) << frame;
        const auto stack = [](const std::string& line) { return line.ends_with("[stack]"); };
        EXPECT_NE(std::find_if(map.begin(), map.end(), stack), map.end());

        ASSERT_TRUE(WaitForReporter()) << "no reporter";
        EXPECT_EQ(Lines(Text(m_folder.Read("arguments"))),
                  (std::vector<std::string>{"--crash-report", m_folder.Path("crash.log").string()}));
    }

    bool WaitForReporter() const
    {
        for (int i = 0; i < 200; ++i)
        {
            if (std::filesystem::exists(m_folder.Path("arguments")))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    CTempFolder m_folder;
    pid_t m_child = 0;
    bool m_running = false; // started and not yet waited for
};

struct CrashCase
{
    const char* Name;
    int Signal;
    const char* SignalLine;
    bool Fault; // a real memory fault instead of a signal sent
};

class CrashHandler : public CrashChild, public testing::WithParamInterface<CrashCase>
{
};

TEST_P(CrashHandler, WritesTheCrashFileStartsTheReporterAndEndsByTheSignal)
{
    const CrashCase& c = GetParam();
    const int status = RunChild([&c] {
        if (c.Fault)
            WriteToAReadOnlyPage();
        else
            ::kill(::getpid(), c.Signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.Signal);

    const std::vector<std::string> lines = CrashFileLines();
    ExpectUsableReport(lines, c.SignalLine);
    // The frames' symbols come last, one line a frame.
    const auto symbols = std::find(lines.begin(), lines.end(), "Symbols:");
    ASSERT_NE(symbols, lines.end());
    EXPECT_EQ(static_cast<std::size_t>(lines.end() - symbols - 1), Section(lines, "Backtrace:").size());
    EXPECT_EQ(Text(m_folder.Read("blocked")), "SigBlk:\t0000000000000000\n");
}

INSTANTIATE_TEST_SUITE_P(CrashReport, CrashHandler,
                         testing::Values(CrashCase{"SIGBUS", SIGBUS, "Signal: 7 (SIGBUS)", false},
                                         CrashCase{"SIGFPE", SIGFPE, "Signal: 8 (SIGFPE)", false},
                                         CrashCase{"SIGILL", SIGILL, "Signal: 4 (SIGILL)", false},
                                         CrashCase{"SIGSEGV", SIGSEGV, "Signal: 11 (SIGSEGV)", false},
                                         CrashCase{"SIGSYS", SIGSYS, "Signal: 31 (SIGSYS)", false},
                                         CrashCase{"a_write_to_a_read_only_page", SIGSEGV,
                                                   "Signal: 11 (SIGSEGV)", true}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.Name); });

// Whether threads get a signal stack without being given one (a sanitizer
// gives every thread one unless told not to).
bool ThreadsComeWithASignalStack()
{
    bool has = false;
    std::thread([&has] {
        stack_t stack{};
        ::sigaltstack(nullptr, &stack);
        has = (stack.ss_flags & SS_DISABLE) == 0;
    }).join();
    return has;
}

TEST_F(CrashChild, AWritePastTheFileSizeLimitIsNoCrash)
{
    // The program ignores SIGXFSZ, so that such a write fails as a write
    // does; the handler leaves the signal as it found it.
    const int status = RunChild([] {
        struct sigaction action{};
        ::sigaction(SIGXFSZ, nullptr, &action);
        ::_exit(action.sa_handler == SIG_DFL ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the handler took SIGXFSZ";
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("crash.log")));
}

TEST_F(CrashChild, AHandlerThatCannotGetTheLoaderLockEndsInItsTimeAndLeavesAReport)
{
    constexpr unsigned kWatchdogSeconds = 1;
    int ready[2];
    int crashing[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(crashing), 0);
    const pid_t child = StartChild(
        [&ready, &crashing] {
            // Another thread holds the dynamic loader's lock for ever, which
            // the backtrace's symbols need.
            ::setenv("TESSEL_TEST_LOADER_LOCK_READY", std::to_string(ready[1]).c_str(), 1);
            std::thread([] { ::dlopen(TESSEL_TEST_HOLD_LOADER_LOCK, RTLD_NOW); }).detach();
            char byte = 0;
            while (::read(ready[0], &byte, 1) < 0 && errno == EINTR)
            {
            }
            while (::write(crashing[1], &byte, 1) < 0 && errno == EINTR)
            {
            }
            WriteToAReadOnlyPage();
        },
        kWatchdogSeconds);
    for (const int end : {ready[0], ready[1], crashing[1]})
        ::close(end);
    char byte = 0;
    ssize_t got = 0;
    while ((got = ::read(crashing[0], &byte, 1)) < 0 && errno == EINTR)
    {
    }
    ::close(crashing[0]);
    ASSERT_EQ(got, 1) << "the child ended before it crashed";

    // The watchdog ends the handler: the program is gone well within a few
    // times the watchdog's time after the crash.
    const int status = WaitForChild(child, std::chrono::seconds(5 * kWatchdogSeconds));
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ExpectUsableReport(CrashFileLines(), "Signal: 11 (SIGSEGV)");
}

TEST_F(CrashChild, AStackOverflowOnAMIDIThreadLeavesTheCrashFile)
{
    if (ThreadsComeWithASignalStack())
        GTEST_SKIP() << "every thread has a signal stack here already (ctest runs this with "
                        "ASAN_OPTIONS=use_sigaltstack=0)";
    const int status = RunChild([] {
        // The service's thread calls the input's handler with what the
        // device sent.
        auto midi = std::make_shared<MIDI::VirtualService>();
        const MIDI::VirtualService::DeviceId device = midi->AddDevice("Tessel");
        const std::shared_ptr<MIDI::Client> client = midi->CreateClient("Tessel Editor");
        const auto input = client->ConnectInput("Input", client->Sources().at(0),
                                                [](const std::uint8_t*, std::size_t, std::uint64_t) { Deeper(0); });
        midi->Inject(device, {0x90, 0x3C, 0x64});
        for (;;)
            ::pause();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::vector<std::string> lines = CrashFileLines();
    ASSERT_GE(lines.size(), 2u) << "no crash file";
    EXPECT_EQ(lines[1], "Signal: 11 (SIGSEGV)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Memory map:"), lines.end());
    EXPECT_TRUE(WaitForReporter());
}

TEST_F(CrashChild, TwoThreadsCrashingAtOnceWriteOneCrashFileAndEnd)
{
    // The crash file is a pipe: the first crash's handler waits in it until
    // the test reads, while the second thread crashes.
    const std::filesystem::path crashFile = m_folder.Path("crash.log");
    ASSERT_EQ(::mkfifo(crashFile.c_str(), 0600), 0);
    const pid_t child = StartChild([] {
        sigset_t go;
        sigemptyset(&go);
        sigaddset(&go, SIGUSR1);
        ::sigprocmask(SIG_BLOCK, &go, nullptr);
        std::thread second([go] {
            int signal = 0;
            ::sigwait(&go, &signal);
            WriteToAReadOnlyPage();
        });
        std::thread first(WriteToAReadOnlyPage);
        second.join();
    });

    // Until count threads of the child are in the handler; false when the
    // child ended first.
    const auto handling = [child](int count) {
        const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            siginfo_t ended{};
            if (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child)
                return false;
            if (ThreadsHandling(child, SIGSEGV) == count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    ASSERT_TRUE(handling(1)) << "the first crash is not being handled";
    ::kill(child, SIGUSR1);
    ASSERT_TRUE(handling(2)) << "the second crash did not wait for the first";

    std::string text;
    {
        std::ifstream in(crashFile);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const int status = WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::vector<std::string> lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Tessel Editor crashed");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Tessel Editor crashed"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Backtrace:"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Memory map:"), 1);
    EXPECT_TRUE(WaitForReporter());
}

TEST(CrashReport, CrashTimesAreUTCDates)
{
    const std::vector<std::pair<std::time_t, std::string>> cases{
        {0, "1970-01-01 00:00:00 UTC"},
        {951782400, "2000-02-29 00:00:00 UTC"},
        {1234567890, "2009-02-13 23:31:30 UTC"},
        {4107542399, "2100-02-28 23:59:59 UTC"},
    };
    for (const auto& [time, expected] : cases)
    {
        char text[kCrashTimeLength + 1];
        FormatCrashTime(time, text);
        EXPECT_EQ(std::string(text), expected);
    }
}
}
