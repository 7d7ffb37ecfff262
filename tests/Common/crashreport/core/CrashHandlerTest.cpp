#include "Common/crashreport/CrashHandler.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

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

struct CrashCase
{
    const char* Name;
    int Signal;
    const char* SignalLine;
    bool Fault; // a real memory fault instead of a signal sent
};

class CrashHandler : public testing::TestWithParam<CrashCase>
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

    // Runs a child that installs the handler and dies; its wait status.
    int CrashChild(const CrashCase& c)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            InstallCrashHandler({"Tessel Editor crashed", m_folder.Path("crash.log").string(),
                                 m_folder.Path("reporter").string(), "--crash-report"});
            if (c.Fault)
            {
                void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                *static_cast<volatile char*>(page) = 1;
            }
            else
            {
                ::kill(::getpid(), c.Signal);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        m_child = child;
        return status;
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
};

TEST_P(CrashHandler, WritesTheCrashFileStartsTheReporterAndEndsByTheSignal)
{
    const CrashCase& c = GetParam();
    const int status = CrashChild(c);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.Signal);

    const std::vector<std::string> lines = Lines(Text(m_folder.Read("crash.log")));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Tessel Editor crashed");
    EXPECT_EQ(lines[1], c.SignalLine);
    EXPECT_EQ(lines[2], "Process: " + std::to_string(m_child));
    EXPECT_TRUE(lines[3].starts_with("Time: 2") && lines[3].ends_with(" UTC")) << lines[3];
    EXPECT_EQ(lines[5], "Backtrace:");
    const auto map = std::find(lines.begin(), lines.end(), "Memory map:");
    ASSERT_NE(map, lines.end());
    EXPECT_GE(map - lines.begin(), 8) << "no frame in the backtrace";
    EXPECT_NE(std::find_if(map, lines.end(), [](const std::string& line) { return line.ends_with("[stack]"); }),
              lines.end());

    ASSERT_TRUE(WaitForReporter());
    EXPECT_EQ(Lines(Text(m_folder.Read("arguments"))),
              (std::vector<std::string>{"--crash-report", m_folder.Path("crash.log").string()}));
    EXPECT_EQ(Text(m_folder.Read("blocked")), "SigBlk:\t0000000000000000\n");
}

INSTANTIATE_TEST_SUITE_P(CrashReport, CrashHandler,
                         testing::Values(CrashCase{"SIGBUS", SIGBUS, "Signal: 7 (SIGBUS)", false},
                                         CrashCase{"SIGFPE", SIGFPE, "Signal: 8 (SIGFPE)", false},
                                         CrashCase{"SIGILL", SIGILL, "Signal: 4 (SIGILL)", false},
                                         CrashCase{"SIGSEGV", SIGSEGV, "Signal: 11 (SIGSEGV)", false},
                                         CrashCase{"SIGSYS", SIGSYS, "Signal: 31 (SIGSYS)", false},
                                         CrashCase{"SIGXFSZ", SIGXFSZ, "Signal: 25 (SIGXFSZ)", false},
                                         CrashCase{"a_write_to_a_read_only_page", SIGSEGV,
                                                   "Signal: 11 (SIGSEGV)", true}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.Name); });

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
