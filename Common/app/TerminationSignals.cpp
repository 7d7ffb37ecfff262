#include "Common/app/TerminationSignals.h"

#include "Common/app/ToolkitFunction.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/modalhook.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr std::array<int, 2> kSignals = {SIGTERM, SIGINT};

// The write end of the pipe the signal handler writes the signal into, and
// the time limit it starts: the only things it touches, as a signal handler
// may do nothing else safely.
volatile std::sig_atomic_t s_writeEnd = -1;
volatile std::sig_atomic_t s_timeLimit = 0;
volatile std::sig_atomic_t s_timeLimitRunning = 0;
// Written before the handlers are installed, read by the time limit's.
std::string s_timeLimitLine;

extern "C" void OnTimeLimit(int)
{
    const ssize_t written = ::write(STDERR_FILENO, s_timeLimitLine.data(), s_timeLimitLine.size());
    static_cast<void>(written);
    ::_exit(1);
}

// However the program is stuck (a loop of its own, plug-in code, a wait),
// the alarm ends it.
void StartTimeLimit()
{
    if (s_timeLimitRunning || s_timeLimit <= 0)
        return;
    s_timeLimitRunning = 1;
    struct sigaction action = {};
    action.sa_handler = OnTimeLimit;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(static_cast<unsigned>(s_timeLimit));
}

extern "C" void OnTerminationSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (s_writeEnd >= 0)
    {
        // A full pipe already holds a signal that is being handled.
        const ssize_t written = ::write(s_writeEnd, &byte, 1);
        static_cast<void>(written);
    }
    StartTimeLimit();
    errno = saved;
}

// How deep the toolkit's event dispatching is nested: 1 in the main loop,
// more inside a loop run from an event (a menu, a drag, a dialog, a yield).
// 0 when the main-loop library is not at hand.
int DispatchDepth()
{
    using DepthFunction = int (*)();
    static const auto depth = FindToolkitFunction<DepthFunction>("g_main_depth", "Ending on a signal");
    return depth ? depth() : 0;
}
} // namespace

class CTerminationSignals::ModalCounter final : public wxModalDialogHook
{
public:
    int Count = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++Count;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --Count; }
};

// Reads the signals out of the pipe on the main thread.
class CTerminationSignals::Watcher final : public wxEventLoopSourceHandler
{
public:
    Watcher(int readEnd, int writeEnd, Handler handler)
        : m_readEnd(readEnd), m_writeEnd(writeEnd), m_handler(std::move(handler))
    {
    }

    ~Watcher() override
    {
        m_source.reset();
        ::close(m_readEnd);
        ::close(m_writeEnd);
    }

    bool Watch()
    {
        m_source.reset(wxEventLoopBase::AddSourceForFD(m_readEnd, this, wxEVENT_SOURCE_INPUT));
        return m_source != nullptr;
    }

    void OnReadWaiting() override
    {
        unsigned char signal = 0;
        while (::read(m_readEnd, &signal, 1) == 1)
            m_handler(signal);
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    int m_readEnd;
    int m_writeEnd;
    Handler m_handler;
    std::unique_ptr<wxEventLoopSource> m_source;
};

CTerminationSignals::CTerminationSignals() = default;

bool CTerminationSignals::Install(Handler handler, const std::string& programName, unsigned timeLimitSeconds)
{
    Uninstall();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        std::fprintf(stderr, "cannot make the pipe for SIGTERM and SIGINT: %s\n", std::strerror(errno));
        return false;
    }
    auto watcher = std::make_unique<Watcher>(ends[0], ends[1], std::move(handler));
    if (!watcher->Watch())
    {
        std::fprintf(stderr, "cannot watch the pipe for SIGTERM and SIGINT\n");
        return false;
    }
    s_writeEnd = ends[1];
    if (!s_timeLimitRunning)
    {
        s_timeLimitLine = programName + ": not ended within " + std::to_string(timeLimitSeconds) +
                          " s of the signal; ending now.\n";
        s_timeLimit = static_cast<std::sig_atomic_t>(timeLimitSeconds);
    }
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The first one asks for an orderly end; should that hang, the next
    // one ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : kSignals)
    {
        if (::sigaction(signal, &action, nullptr) != 0)
            std::fprintf(stderr, "cannot handle signal %d: %s\n", signal, std::strerror(errno));
    }
    m_watcher = std::move(watcher);
    m_modalCounter = std::make_unique<ModalCounter>();
    m_modalCounter->Register();
    return true;
}

void CTerminationSignals::Uninstall()
{
    if (!m_watcher)
        return;
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    s_writeEnd = -1;
    m_watcher.reset();
    m_modalCounter.reset();
}

CTerminationSignals::~CTerminationSignals()
{
    Uninstall();
}

bool CTerminationSignals::InNestedLoop() const
{
    if (m_modalCounter && m_modalCounter->Count > 0)
        return true;
    const wxAppConsole* app = wxAppConsole::GetInstance();
    const wxEventLoopBase* mainLoop = app ? app->GetMainLoop() : nullptr;
    if (!mainLoop || !mainLoop->IsRunning())
        return true;
    // A menu or a drag runs the toolkit's loop without a loop of ours.
    return DispatchDepth() > 1;
}
