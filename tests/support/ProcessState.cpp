#include "tests/support/ProcessState.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <pthread.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Set by the C library on every handler it installs, whoever asked: no
// difference of the test's.
constexpr int kRestorerFlag = 0x04000000;

constexpr std::array kTimers = {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF};
constexpr std::array kLimits = {RLIMIT_FSIZE, RLIMIT_NOFILE, RLIMIT_CORE, RLIMIT_CPU,
                                RLIMIT_AS,    RLIMIT_DATA,   RLIMIT_STACK};

std::string SignalName(int signal)
{
    if (const char* abbreviation = sigabbrev_np(signal))
        return std::string("SIG") + abbreviation;
    return "signal " + std::to_string(signal);
}

std::string LimitName(int limit)
{
    switch (limit)
    {
    case RLIMIT_FSIZE:
        return "the file-size limit";
    case RLIMIT_NOFILE:
        return "the open-file limit";
    case RLIMIT_CORE:
        return "the core-file limit";
    case RLIMIT_CPU:
        return "the processor-time limit";
    case RLIMIT_AS:
        return "the address-space limit";
    case RLIMIT_DATA:
        return "the data limit";
    case RLIMIT_STACK:
        return "the stack limit";
    }
    return "resource limit " + std::to_string(limit);
}

std::string TimerName(int timer)
{
    return timer == ITIMER_REAL ? "the alarm (real-time timer)"
                                : timer == ITIMER_VIRTUAL ? "the virtual timer" : "the profiling timer";
}

bool Running(const itimerval& timer)
{
    return timer.it_value.tv_sec != 0 || timer.it_value.tv_usec != 0 || timer.it_interval.tv_sec != 0 ||
           timer.it_interval.tv_usec != 0;
}

std::string HandlerText(void* handler)
{
    if (handler == reinterpret_cast<void*>(SIG_DFL))
        return "the default";
    if (handler == reinterpret_cast<void*>(SIG_IGN))
        return "ignored";
    std::ostringstream text;
    text << "a handler at " << handler;
    return text.str();
}

// Read without changing it: setting the mask to read it would race with
// threads that make files.
int CurrentMask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<int>(std::strtol(line.c_str() + 6, nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<int>(mask);
}

std::string Octal(int value)
{
    std::ostringstream text;
    text << '0' << std::oct << value;
    return text.str();
}
} // namespace

CProcessState CProcessState::Capture()
{
    CProcessState state;
    for (int signal = 1; signal < NSIG; ++signal)
    {
        struct sigaction action{};
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, nullptr, &action) != 0)
            continue;
        SSignal& kept = state.m_signals[signal];
        kept.Action = action;
        kept.Handler = (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<void*>(action.sa_sigaction)
                                                       : reinterpret_cast<void*>(action.sa_handler);
        // A flag means nothing without a handler of one's own.
        const bool own = kept.Handler != reinterpret_cast<void*>(SIG_DFL) &&
                         kept.Handler != reinterpret_cast<void*>(SIG_IGN);
        kept.Flags = own ? action.sa_flags & ~kRestorerFlag : 0;
    }
    ::pthread_sigmask(SIG_BLOCK, nullptr, &state.m_blocked);
    for (const int timer : kTimers)
        ::getitimer(timer, &state.m_timers[timer]);
    for (const int limit : kLimits)
        ::getrlimit(limit, &state.m_limits[limit]);
    state.m_mask = CurrentMask();
    if (char* folder = ::getcwd(nullptr, 0))
    {
        state.m_folder = folder;
        std::free(folder);
    }
    for (char** entry = environ; entry && *entry; ++entry)
    {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            state.m_environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return state;
}

std::vector<std::string> CProcessState::Differences(const CProcessState& now) const
{
    std::vector<std::string> lines;
    for (const auto& [signal, before] : m_signals)
    {
        const auto after = now.m_signals.find(signal);
        if (after == now.m_signals.end())
            continue;
        if (after->second.Handler != before.Handler)
            lines.push_back(SignalName(signal) + " is handled by " + HandlerText(after->second.Handler) +
                            " instead of " + HandlerText(before.Handler));
        else if (!(after->second == before))
            lines.push_back(SignalName(signal) + "'s handling has other flags");
    }
    for (int signal = 1; signal < NSIG; ++signal)
    {
        const bool was = sigismember(&m_blocked, signal) == 1;
        if (was != (sigismember(&now.m_blocked, signal) == 1))
            lines.push_back(SignalName(signal) + (was ? " is no longer blocked" : " is blocked"));
    }
    for (const int timer : kTimers)
    {
        if (Running(now.m_timers.at(timer)) && !Running(m_timers.at(timer)))
            lines.push_back(TimerName(timer) + " is running");
    }
    for (const int limit : kLimits)
    {
        const rlimit& before = m_limits.at(limit);
        const rlimit& after = now.m_limits.at(limit);
        if (before.rlim_cur != after.rlim_cur || before.rlim_max != after.rlim_max)
            lines.push_back(LimitName(limit) + " is changed");
    }
    if (now.m_mask != m_mask)
        lines.push_back("the file-creation mask is " + Octal(now.m_mask) + " instead of " + Octal(m_mask));
    if (now.m_folder != m_folder)
        lines.push_back("the working folder is " + now.m_folder + " instead of " + m_folder);
    for (const auto& [name, value] : m_environment)
    {
        const auto after = now.m_environment.find(name);
        if (after == now.m_environment.end())
            lines.push_back("the variable " + name + " is unset");
        else if (after->second != value)
            lines.push_back("the variable " + name + " is \"" + after->second + "\" instead of \"" + value + "\"");
    }
    for (const auto& [name, value] : now.m_environment)
    {
        if (!m_environment.count(name))
            lines.push_back("the variable " + name + " is set to \"" + value + "\"");
    }
    return lines;
}

void CProcessState::Restore() const
{
    // Timers first: a running alarm may go off meanwhile.
    for (const auto& [timer, value] : m_timers)
        ::setitimer(timer, &value, nullptr);
    const CProcessState now = Capture();
    for (const auto& [signal, kept] : m_signals)
    {
        const auto found = now.m_signals.find(signal);
        if (found == now.m_signals.end() || !(found->second == kept))
            ::sigaction(signal, &kept.Action, nullptr);
    }
    ::pthread_sigmask(SIG_SETMASK, &m_blocked, nullptr);
    for (const auto& [limit, value] : m_limits)
        ::setrlimit(limit, &value);
    ::umask(static_cast<mode_t>(m_mask));
    if (!m_folder.empty() && ::chdir(m_folder.c_str()) != 0)
        ADD_FAILURE() << "cannot go back to the working folder " << m_folder;
    for (const auto& [name, value] : now.m_environment)
    {
        if (!m_environment.count(name))
            ::unsetenv(name.c_str());
    }
    for (const auto& [name, value] : m_environment)
    {
        const auto after = now.m_environment.find(name);
        if (after == now.m_environment.end() || after->second != value)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
}

CSignalDispositions::CSignalDispositions(std::initializer_list<int> signals)
{
    for (const int signal : signals)
        ::sigaction(signal, nullptr, &m_saved[signal]);
}

CSignalDispositions::~CSignalDispositions()
{
    for (const auto& [signal, action] : m_saved)
        ::sigaction(signal, &action, nullptr);
}

void CProcessStateGuard::Install()
{
    testing::UnitTest::GetInstance()->listeners().Append(new CProcessStateGuard);
}

void CProcessStateGuard::OnTestStart(const testing::TestInfo&)
{
    m_before = CProcessState::Capture();
}

void CProcessStateGuard::OnTestEnd(const testing::TestInfo&)
{
    const std::vector<std::string> left = m_before.Differences(CProcessState::Capture());
    if (left.empty())
        return;
    std::string text = "The test left the process otherwise than it found it:";
    for (const std::string& line : left)
        text += "\n  " + line;
    ADD_FAILURE() << text;
    m_before.Restore();
}
