#pragma once

#include <functional>

#include <wx/modalhook.h>

class wxWindow;

// Whether the user is being asked something: a message box or a file
// chooser is open (each runs inside a CQuestionWatch::CScope, around the
// seams where tests answer them) or any modal dialog runs. A window whose
// commands act on what it shows holds back what arrives meanwhile, and is
// told each time a question or modal dialog begins and ends.
class CQuestionWatch final : public wxModalDialogHook
{
public:
    // began runs as every question and modal dialog opens, ended after
    // each, the last or not; one watch at a time.
    CQuestionWatch(std::function<void()> began, std::function<void()> ended);
    ~CQuestionWatch() override;
    CQuestionWatch(const CQuestionWatch&) = delete;
    CQuestionWatch& operator=(const CQuestionWatch&) = delete;

    // A message box or file chooser is open while one lives (or another
    // window that asks, and is not modal all its life).
    class CScope
    {
    public:
        CScope();
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    // besides: a modal window that does not count as a question of its own
    // (a window asking whether anything is open over it).
    static bool IsAsking(const wxWindow* besides = nullptr);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    static void TellBegan();
    static void TellEnded();

    std::function<void()> m_began;
    std::function<void()> m_ended;
};
