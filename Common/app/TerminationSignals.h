#pragma once

#include <functional>
#include <memory>
#include <string>

// SIGTERM and SIGINT reach the program as a call on the main thread, from
// the event loop (also from the loop of a modal dialog, a message box or a
// menu), instead of ending it at once: the caller ends it in an orderly
// way. A second signal of the same kind, while the first is being handled,
// ends the program at once; so does the time limit given at installation
// when the first one has not ended it by then, whatever the program is
// doing.
class CTerminationSignals
{
public:
    using Handler = std::function<void(int signal)>;

    CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;
    ~CTerminationSignals();

    // Installs the signal handlers; false (and the system's default kept)
    // when that fails. programName begins the line on standard error when
    // the time limit ends the program (status 1).
    bool Install(Handler handler, const std::string& programName, unsigned timeLimitSeconds = kDefaultTimeLimit);
    // The default handling again. A time limit already running keeps
    // running: the program is ending.
    void Uninstall();

    // Whether the call runs inside a loop that something else started: a
    // modal dialog's, a message box's, a file chooser's, a menu's or a
    // drag's, or any loop before or after the main one. Code below it goes
    // on with whatever the call leaves.
    bool InNestedLoop() const;

    static constexpr unsigned kDefaultTimeLimit = 10;

private:
    class Watcher;
    class ModalCounter;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<ModalCounter> m_modalCounter;
};
