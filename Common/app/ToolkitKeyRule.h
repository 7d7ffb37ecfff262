#pragma once

#include "Common/app/KeyRule.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <wx/string.h>

// Holds every window of the program to the key rule (CKeyRule): its own
// windows, the toolkit's message boxes and file choosers, and menus. It sees
// every key before any window does and keeps from them what the rule does
// not take, and it sees when a window appears, when the keys come back to a
// window (a box or a menu over it closed) and when a control takes them.
// A menu the person opens is not such a window: it is worked with at once.
//
// One lives from before the first window until the program ends.
class CToolkitKeyRule
{
public:
    // log: a file to which one line is appended for each press and release
    // of a key of the rule, with what became of it, and for each time the
    // rule was armed (tests follow the keys through it); empty for none.
    explicit CToolkitKeyRule(const wxString& log = wxString());
    ~CToolkitKeyRule();
    CToolkitKeyRule(const CToolkitKeyRule&) = delete;
    CToolkitKeyRule& operator=(const CToolkitKeyRule&) = delete;

    // The toolkit has all the rule needs, and the rule watches it.
    bool IsInstalled() const { return m_installed; }

    // What the toolkit calls (through its C interface).
    bool OnKey(void* grabWidget, const void* event);
    void OnMapped(void* widget);
    void OnFocusIn(void* widget);
    void OnFocusMoving(void* window, void* focus);
    void OnMenuClosed(void* menu);
    void OnStateChanged(void* widget, unsigned previous);

private:
    // The window system's time now (milliseconds, as its key events carry
    // them); window: a widget of a window of the program, if one is at hand.
    std::uint32_t Now(void* window);
    void Arm(void* window, const char* why);
    // The keys the rule takes for down whose release it never saw (their
    // window went first) are up.
    void ForgetKeysLetGo();
    CKeyRule::eFocus FocusAt(void* grabWidget) const;
    // The time of the event being handled when it is the person's own doing
    // that is no key of the rule: another key, or a click.
    static std::optional<std::uint32_t> ByPerson();
    void Log(const wxString& line);

    CKeyRule m_rule;
    bool m_installed = false;
    unsigned m_snooper = 0;
    struct SHook
    {
        unsigned Signal;
        unsigned long Id;
    };
    std::vector<SHook> m_hooks;
    std::vector<void*> m_classes;
    // The window system's time less the steady clock's, once measured.
    std::optional<std::uint32_t> m_offset;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_log{nullptr, &std::fclose};
};
