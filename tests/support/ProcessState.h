#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/time.h>

// What a test may change of the process it runs in and has to give back:
// how each signal is handled and which are blocked, the timers (alarm),
// the resource limits (a file-size limit), the file-creation mask, the
// working folder and the environment. Later tests of the same program, and
// the program run again with --gtest_repeat, rely on finding them as the
// program started.
class CProcessState
{
public:
    static CProcessState Capture();

    // What differs in now, one line each ("SIGALRM: handled by ..."); empty
    // when nothing does.
    std::vector<std::string> Differences(const CProcessState& now) const;
    // Puts the process back as it was captured (a hard limit that was
    // lowered stays lowered: only root may raise it).
    void Restore() const;

private:
    struct SSignal
    {
        struct sigaction Action{};
        // What a test can change of it (the handler, its flags).
        void* Handler = nullptr;
        int Flags = 0;
        bool operator==(const SSignal& other) const { return Handler == other.Handler && Flags == other.Flags; }
    };

    std::map<int, SSignal> m_signals;
    sigset_t m_blocked{};
    std::map<int, itimerval> m_timers;
    std::map<int, rlimit> m_limits;
    int m_mask = 0;
    std::string m_folder;
    std::map<std::string, std::string> m_environment;
};

// Keeps how some signals are handled and gives it back when it goes: the
// program's start-up takes over signals for the rest of its life, a test
// that starts it does not.
class CSignalDispositions
{
public:
    explicit CSignalDispositions(std::initializer_list<int> signals);
    ~CSignalDispositions();
    CSignalDispositions(const CSignalDispositions&) = delete;
    CSignalDispositions& operator=(const CSignalDispositions&) = delete;

private:
    std::map<int, struct sigaction> m_saved;
};

// Fails a test that leaves the process otherwise than it found it, saying
// what it left, and puts the process back before the next test runs.
class CProcessStateGuard final : public testing::EmptyTestEventListener
{
public:
    // Appends one to the program's listeners.
    static void Install();

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    CProcessState m_before;
};
