#pragma once

#include <functional>
#include <memory>

// SIGTERM and SIGINT reach the program as a call on the main thread, from
// the event loop (also from the loop of a modal dialog), instead of ending
// it at once: the caller ends it in an orderly way. A second signal of the
// same kind, while the first is being handled, ends the program at once.
class CTerminationSignals
{
public:
    using Handler = std::function<void(int signal)>;

    CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;
    ~CTerminationSignals();

    // Installs the signal handlers; false (and the system's default kept)
    // when that fails.
    bool Install(Handler handler);
    // The default handling again.
    void Uninstall();

    // How many modal dialogs and message boxes are open now (counted while
    // installed).
    int OpenModalDialogs() const;

private:
    class Watcher;
    class ModalCounter;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<ModalCounter> m_modalCounter;
};
