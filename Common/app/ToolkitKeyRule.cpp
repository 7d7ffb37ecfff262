#include "Common/app/ToolkitKeyRule.h"

#include "Common/app/ToolkitFunction.h"

#include <chrono>
#include <cstddef>
#include <iterator>

#include <wx/settings.h>

namespace
{
// The toolkit's C interface, found in the running program (which has
// loaded its libraries), so that the program needs none of its headers.
// The numbers are the libraries' own.
using TypeId = std::size_t;
// A value handed to a signal: its type and two words.
struct SValue
{
    TypeId Type;
    std::uint64_t Data[2];
};
using EmissionHook = int (*)(void* hint, unsigned count, const SValue* values, void* data);
using KeySnooper = int (*)(void* grabWidget, const void* event, void* data);
using TypeFunction = TypeId (*)();
using WidgetFunction = void* (*)(void* widget);
using WidgetTest = int (*)(void* widget);

constexpr int kKeyPress = 8;
constexpr int kKeyRelease = 9;
constexpr int kButtonPress = 4;
constexpr int kDoubleButtonPress = 5;
constexpr int kTripleButtonPress = 6;
constexpr int kTouchBegin = 37;
// Ctrl, Alt, the logo key and its kin: with one of them held, Return,
// space and Escape press no button, they are shortcuts.
constexpr unsigned kShortcutModifiers = (1u << 2) | (1u << 3) | (1u << 6) | (1u << 26) | (1u << 27) | (1u << 28);
constexpr unsigned kInsensitive = 1u << 3;
constexpr int kToplevelWindow = 0;
constexpr int kPopupWindow = 1;

struct SKeyName
{
    unsigned Value;
    CKeyRule::eKey Key;
    const char* Name;
};
constexpr SKeyName kKeys[] = {
    {0xff0d, CKeyRule::eKey::Return, "Return"},  {0xff8d, CKeyRule::eKey::Return, "KP_Enter"},
    {0xfe34, CKeyRule::eKey::Return, "ISO_Enter"}, {0x0020, CKeyRule::eKey::Space, "space"},
    {0xff80, CKeyRule::eKey::Space, "KP_Space"},  {0xff1b, CKeyRule::eKey::Escape, "Escape"},
};

struct CToolkit
{
    // Some function is not at hand: the rule is not installed.
    bool Missing = false;

    template <typename Function>
    Function Find(const char* symbol)
    {
        const auto found = FindToolkitFunction<Function>(symbol, "the key rule");
        Missing = Missing || !found;
        return found;
    }

    unsigned (*SignalLookup)(const char*, TypeId) = Find<unsigned (*)(const char*, TypeId)>("g_signal_lookup");
    unsigned long (*AddHook)(unsigned, std::uint32_t, EmissionHook, void*, void (*)(void*)) =
        Find<unsigned long (*)(unsigned, std::uint32_t, EmissionHook, void*, void (*)(void*))>(
            "g_signal_add_emission_hook");
    void (*RemoveHook)(unsigned, unsigned long) =
        Find<void (*)(unsigned, unsigned long)>("g_signal_remove_emission_hook");
    void* (*ClassRef)(TypeId) = Find<void* (*)(TypeId)>("g_type_class_ref");
    void (*ClassUnref)(void*) = Find<void (*)(void*)>("g_type_class_unref");
    int (*IsA)(void*, TypeId) = Find<int (*)(void*, TypeId)>("g_type_check_instance_is_a");
    void* (*Pointer)(const SValue*) = Find<void* (*)(const SValue*)>("g_value_peek_pointer");
    unsigned (*Flags)(const SValue*) = Find<unsigned (*)(const SValue*)>("g_value_get_flags");
    // Deprecated, but the one way to see every key of every window (the
    // toolkit's own dialogs' too) before any of them does.
    unsigned (*InstallSnooper)(KeySnooper, void*) = Find<unsigned (*)(KeySnooper, void*)>("gtk_key_snooper_install");
    void (*RemoveSnooper)(unsigned) = Find<void (*)(unsigned)>("gtk_key_snooper_remove");
    void* (*CurrentEvent)() = Find<void* (*)()>("gtk_get_current_event");
    void (*FreeEvent)(void*) = Find<void (*)(void*)>("gdk_event_free");
    int (*EventType)(const void*) = Find<int (*)(const void*)>("gdk_event_get_event_type");
    int (*EventKeyval)(const void*, unsigned*) = Find<int (*)(const void*, unsigned*)>("gdk_event_get_keyval");
    int (*EventKeycode)(const void*, std::uint16_t*) =
        Find<int (*)(const void*, std::uint16_t*)>("gdk_event_get_keycode");
    std::uint32_t (*EventTime)(const void*) = Find<std::uint32_t (*)(const void*)>("gdk_event_get_time");
    int (*EventState)(const void*, unsigned*) = Find<int (*)(const void*, unsigned*)>("gdk_event_get_state");
    TypeFunction WidgetType = Find<TypeFunction>("gtk_widget_get_type");
    TypeFunction WindowType = Find<TypeFunction>("gtk_window_get_type");
    TypeFunction MenuShellType = Find<TypeFunction>("gtk_menu_shell_get_type");
    TypeFunction EditableType = Find<TypeFunction>("gtk_editable_get_type");
    TypeFunction TextViewType = Find<TypeFunction>("gtk_text_view_get_type");
    WidgetTest WindowKind = Find<WidgetTest>("gtk_window_get_window_type");
    WidgetFunction WindowFocus = Find<WidgetFunction>("gtk_window_get_focus");
    WidgetTest WindowIsActive = Find<WidgetTest>("gtk_window_is_active");
    WidgetFunction WindowDefault = Find<WidgetFunction>("gtk_window_get_default_widget");
    const char* (*WindowTitle)(void*) = Find<const char* (*)(void*)>("gtk_window_get_title");
    WidgetFunction WindowAttachedTo = Find<WidgetFunction>("gtk_window_get_attached_to");
    WidgetFunction WindowTransientFor = Find<WidgetFunction>("gtk_window_get_transient_for");
    WidgetFunction Toplevel = Find<WidgetFunction>("gtk_widget_get_toplevel");
    WidgetFunction DrawnOn = Find<WidgetFunction>("gtk_widget_get_window");
    unsigned (*StateFlags)(void*) = Find<unsigned (*)(void*)>("gtk_widget_get_state_flags");
    WidgetFunction ParentShell = Find<WidgetFunction>("gtk_menu_shell_get_parent_shell");
    WidgetTest EditableIsEditable = Find<WidgetTest>("gtk_editable_get_editable");
    WidgetTest TextViewIsEditable = Find<WidgetTest>("gtk_text_view_get_editable");
    void* (*DefaultDisplay)() = Find<void* (*)()>("gdk_display_get_default");
    TypeFunction X11DisplayType = Find<TypeFunction>("gdk_x11_display_get_type");
    std::uint32_t (*X11ServerTime)(void*) = Find<std::uint32_t (*)(void*)>("gdk_x11_get_server_time");
    void* (*X11Display)(void*) = Find<void* (*)(void*)>("gdk_x11_display_get_xdisplay");
    int (*QueryKeymap)(void*, char*) = Find<int (*)(void*, char*)>("XQueryKeymap");

    bool Is(void* instance, TypeFunction type) const { return instance && IsA(instance, type()); }
    bool IsWindowOfKind(void* widget, int kind) const { return Is(widget, WindowType) && WindowKind(widget) == kind; }
};

const CToolkit& Toolkit()
{
    static const CToolkit toolkit;
    return toolkit;
}

const SKeyName* KeyOf(const void* event)
{
    const CToolkit& t = Toolkit();
    unsigned value = 0;
    unsigned state = 0;
    if (!t.EventKeyval(event, &value) || (t.EventState(event, &state) && (state & kShortcutModifiers)))
        return nullptr;
    for (const SKeyName& key : kKeys)
    {
        if (key.Value == value)
            return &key;
    }
    return nullptr;
}

std::uint32_t SteadyNow()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void* Instance(const SValue* values, unsigned count, unsigned index)
{
    return index < count ? Toolkit().Pointer(&values[index]) : nullptr;
}

int OnKeyEvent(void* grabWidget, const void* event, void* data)
{
    return static_cast<CToolkitKeyRule*>(data)->OnKey(grabWidget, event) ? 1 : 0;
}

// Each hook stays for as long as the rule lives (true).
int OnMapEvent(void*, unsigned count, const SValue* values, void* data)
{
    static_cast<CToolkitKeyRule*>(data)->OnMapped(Instance(values, count, 0));
    return 1;
}

int OnFocusInEvent(void*, unsigned count, const SValue* values, void* data)
{
    static_cast<CToolkitKeyRule*>(data)->OnFocusIn(Instance(values, count, 0));
    return 1;
}

int OnSetFocus(void*, unsigned count, const SValue* values, void* data)
{
    static_cast<CToolkitKeyRule*>(data)->OnFocusMoving(Instance(values, count, 0), Instance(values, count, 1));
    return 1;
}

int OnDeactivate(void*, unsigned count, const SValue* values, void* data)
{
    static_cast<CToolkitKeyRule*>(data)->OnMenuClosed(Instance(values, count, 0));
    return 1;
}

int OnStateFlagsChanged(void*, unsigned count, const SValue* values, void* data)
{
    if (count > 1)
        static_cast<CToolkitKeyRule*>(data)->OnStateChanged(Instance(values, count, 0), Toolkit().Flags(&values[1]));
    return 1;
}
} // namespace

CToolkitKeyRule::CToolkitKeyRule(const wxString& log)
    : m_rule(CKeyRule::MomentFor(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)))
{
    if (!log.empty())
        m_log.reset(std::fopen(log.fn_str(), "a"));
    const CToolkit& t = Toolkit();
    if (t.Missing)
        return;
    // The signals of a kind are known once its class is.
    for (TypeFunction type : {t.WidgetType, t.WindowType, t.MenuShellType})
        m_classes.push_back(t.ClassRef(type()));
    const struct
    {
        const char* Signal;
        TypeFunction Type;
        EmissionHook Hook;
    } hooks[] = {
        {"map-event", t.WidgetType, OnMapEvent},
        {"focus-in-event", t.WidgetType, OnFocusInEvent},
        {"set-focus", t.WindowType, OnSetFocus},
        {"deactivate", t.MenuShellType, OnDeactivate},
        {"state-flags-changed", t.WidgetType, OnStateFlagsChanged},
    };
    for (const auto& hook : hooks)
    {
        const unsigned signal = t.SignalLookup(hook.Signal, hook.Type());
        if (signal != 0)
            m_hooks.push_back({signal, t.AddHook(signal, 0, hook.Hook, this, nullptr)});
    }
    m_snooper = t.InstallSnooper(OnKeyEvent, this);
    m_installed = m_hooks.size() == std::size(hooks) && m_snooper != 0;
}

CToolkitKeyRule::~CToolkitKeyRule()
{
    const CToolkit& t = Toolkit();
    if (m_snooper != 0)
        t.RemoveSnooper(m_snooper);
    for (const SHook& hook : m_hooks)
        t.RemoveHook(hook.Signal, hook.Id);
    for (void* type : m_classes)
        t.ClassUnref(type);
}

bool CToolkitKeyRule::OnKey(void* grabWidget, const void* event)
{
    const CToolkit& t = Toolkit();
    const int type = t.EventType(event);
    if (type != kKeyPress && type != kKeyRelease)
        return false;
    std::uint16_t code = 0;
    t.EventKeycode(event, &code);
    const std::uint32_t time = t.EventTime(event);
    const SKeyName* key = KeyOf(event);
    if (type == kKeyRelease)
    {
        const bool watched = m_rule.IsDown(code);
        const bool kept = m_rule.Release(code);
        if (watched && key)
            Log(wxString::Format("key %s %u up", key->Name, time));
        return kept;
    }
    const CKeyRule::SPress press{key ? key->Key : CKeyRule::eKey::Other, code, time, FocusAt(grabWidget)};
    const CKeyRule::SOutcome outcome = m_rule.Press(press);
    if (key)
        Log(wxString::Format("key %s %u %s", key->Name, time, CKeyRule::Describe(outcome)));
    return outcome.Kept();
}

CKeyRule::eFocus CToolkitKeyRule::FocusAt(void* grabWidget) const
{
    const CToolkit& t = Toolkit();
    // A menu has the keys: its items are no text.
    if (!grabWidget || t.Is(grabWidget, t.MenuShellType))
        return CKeyRule::eFocus::Control;
    void* window = t.Toplevel(grabWidget);
    // A popup over a field (its completions) hands the keys on to it.
    if (t.IsWindowOfKind(window, kPopupWindow))
    {
        void* owner = t.WindowAttachedTo(window);
        owner = owner ? t.Toplevel(owner) : t.WindowTransientFor(window);
        window = owner;
    }
    void* focus = t.Is(window, t.WindowType) ? t.WindowFocus(window) : nullptr;
    if (t.Is(focus, t.TextViewType) && t.TextViewIsEditable(focus))
        return CKeyRule::eFocus::TextArea;
    if (t.Is(focus, t.EditableType) && t.EditableIsEditable(focus))
        return CKeyRule::eFocus::TextField;
    return CKeyRule::eFocus::Control;
}

void CToolkitKeyRule::OnMapped(void* widget)
{
    // Pop-ups (menus, tool tips, completions) take no keys of their own, or
    // are worked with at once.
    if (Toolkit().IsWindowOfKind(widget, kToplevelWindow))
        Arm(widget, "window");
}

void CToolkitKeyRule::OnFocusIn(void* widget)
{
    if (Toolkit().IsWindowOfKind(widget, kToplevelWindow))
        Arm(widget, "focus");
}

std::optional<std::uint32_t> CToolkitKeyRule::ByPerson()
{
    const CToolkit& t = Toolkit();
    void* event = t.CurrentEvent();
    if (!event)
        return std::nullopt;
    const int type = t.EventType(event);
    // Another key (Tab, an arrow, a letter typed), or a click.
    const bool byPerson = (type == kKeyPress && !KeyOf(event)) || type == kButtonPress ||
                          type == kDoubleButtonPress || type == kTripleButtonPress || type == kTouchBegin;
    const std::uint32_t when = t.EventTime(event);
    t.FreeEvent(event);
    return byPerson ? std::optional<std::uint32_t>(when) : std::nullopt;
}

void CToolkitKeyRule::OnFocusMoving(void* window, void* focus)
{
    const CToolkit& t = Toolkit();
    // Before the window shows, or while another has the keys, its controls
    // take none: it is armed when it gets them.
    if (!t.Is(window, t.WindowType) || focus == t.WindowFocus(window) || !t.WindowIsActive(window))
        return;
    // Moved by the person's Tab, arrow or click: what has the keys now is
    // what they are looking at.
    if (const std::optional<std::uint32_t> when = ByPerson())
    {
        m_rule.Settle(*when);
        Log(wxString::Format("settled %u", *when));
        return;
    }
    Arm(window, "keys");
}

void CToolkitKeyRule::OnMenuClosed(void* menu)
{
    const CToolkit& t = Toolkit();
    // Only once the whole menu has closed do the keys go back to the window.
    if (menu && !t.ParentShell(menu))
        Arm(t.Toplevel(menu), "menu");
}

void CToolkitKeyRule::OnStateChanged(void* widget, unsigned previous)
{
    const CToolkit& t = Toolkit();
    if (!(previous & kInsensitive) || !widget || (t.StateFlags(widget) & kInsensitive))
        return;
    // A button that comes back on while it has the keys, or while Return
    // presses it, takes them anew; not one the person's own typing or
    // click turned on (a name typed makes OK of use).
    void* window = t.Toplevel(widget);
    if (t.IsWindowOfKind(window, kToplevelWindow) && t.WindowIsActive(window) &&
        (widget == t.WindowFocus(window) || widget == t.WindowDefault(window)) && !ByPerson())
        Arm(window, "keys");
}

std::uint32_t CToolkitKeyRule::Now(void* window)
{
    const CToolkit& t = Toolkit();
    const std::uint32_t steady = SteadyNow();
    void* display = t.DefaultDisplay();
    if (!display || !t.IsA(display, t.X11DisplayType()))
        return steady;
    // The X server's clock, asked with a round trip through a window of the
    // program's own: once it is known how far it is from the steady clock,
    // the other windows (pop-ups) go by that.
    void* drawn = t.IsWindowOfKind(window, kToplevelWindow) ? t.DrawnOn(window) : nullptr;
    if (drawn)
        m_offset = t.X11ServerTime(drawn) - steady;
    return steady + m_offset.value_or(0);
}

void CToolkitKeyRule::ForgetKeysLetGo()
{
    const std::vector<unsigned> down = m_rule.KeysDown();
    const CToolkit& t = Toolkit();
    void* display = t.DefaultDisplay();
    if (down.empty() || !display || !t.IsA(display, t.X11DisplayType()))
        return;
    // One bit a key code: the keys down on the keyboard now.
    char keys[32] = {};
    t.QueryKeymap(t.X11Display(display), keys);
    for (const unsigned code : down)
    {
        if (code < 256 && !(keys[code / 8] & (1 << (code % 8))))
        {
            m_rule.Release(code);
            Log(wxString::Format("released %u", code));
        }
    }
}

void CToolkitKeyRule::Arm(void* window, const char* why)
{
    // A key let go just as its window went had its release go nowhere: it
    // is up, and its next press is no repeat.
    ForgetKeysLetGo();
    const std::uint32_t now = Now(window);
    m_rule.Arm(now);
    if (!m_log)
        return;
    const CToolkit& t = Toolkit();
    const char* title = t.Is(window, t.WindowType) ? t.WindowTitle(window) : nullptr;
    Log(wxString::Format("armed %u %s %s", now, why, wxString::FromUTF8(title ? title : "")));
}

void CToolkitKeyRule::Log(const wxString& line)
{
    if (!m_log)
        return;
    // One write a line: each line arrives whole, whoever else appends.
    const std::string text = (line + "\n").utf8_string();
    std::fwrite(text.data(), 1, text.size(), m_log.get());
    std::fflush(m_log.get());
}
