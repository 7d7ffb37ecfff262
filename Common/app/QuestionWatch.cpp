#include "Common/app/QuestionWatch.h"

#include <utility>

#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace
{
int s_openQuestions = 0;
CQuestionWatch* s_watch = nullptr;
}

CQuestionWatch::CQuestionWatch(std::function<void()> began, std::function<void()> ended)
    : m_began(std::move(began)), m_ended(std::move(ended))
{
    s_watch = this;
    Register();
}

CQuestionWatch::~CQuestionWatch()
{
    if (s_watch == this)
        s_watch = nullptr;
}

CQuestionWatch::CScope::CScope()
{
    ++s_openQuestions;
    TellBegan();
}

CQuestionWatch::CScope::~CScope()
{
    --s_openQuestions;
    TellEnded();
}

bool CQuestionWatch::IsAsking(const wxWindow* besides)
{
    if (s_openQuestions > 0)
        return true;
    // Whatever dialog is modal now, however it was opened: another hook may
    // have ended one before this watch heard of it, so nothing is counted.
    for (const wxWindow* window : wxTopLevelWindows)
    {
        const auto* dialog = dynamic_cast<const wxDialog*>(window);
        if (dialog && dialog != besides && dialog->IsModal())
            return true;
    }
    return false;
}

int CQuestionWatch::Enter(wxDialog*)
{
    TellBegan();
    return wxID_NONE;
}

void CQuestionWatch::Exit(wxDialog*)
{
    TellEnded();
}

void CQuestionWatch::TellBegan()
{
    if (s_watch && s_watch->m_began)
        s_watch->m_began();
}

void CQuestionWatch::TellEnded()
{
    if (s_watch && s_watch->m_ended)
        s_watch->m_ended();
}
