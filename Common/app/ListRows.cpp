#include "Common/app/ListRows.h"

#include "Common/app/ToolkitFunction.h"

#include <wx/dataview.h>

#include <cstddef>

namespace
{
// The few calls of the toolkit's libraries that are needed. The numbers are
// the libraries' own: the event types of a single press and a release, the
// Ctrl bit of the modifier state.
using ConnectFunction = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                          void (*destroy)(void* data, void* closure), int flags);
using EventTypeFunction = int (*)(const void* event);
using EventButtonFunction = int (*)(const void* event, unsigned* button);
using EventStateFunction = int (*)(const void* event, unsigned* state);
using EventRootCoordsFunction = int (*)(const void* event, double* x, double* y);
using NewPathFunction = void* (*)(int* indices, std::size_t depth);
using FreePathFunction = void (*)(void* path);
using SetCursorFunction = void (*)(void* treeView, void* path, void* column, int startEditing);
using GetCursorFunction = void (*)(void* treeView, void** path, void** column);
using PathIndicesFunction = int* (*)(void* path, int* depth);
constexpr int kButtonPress = 4;
constexpr int kButtonRelease = 7;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kPrimaryButton = 1;

template <typename Function>
Function Find(const char* symbol)
{
    return FindToolkitFunction<Function>(symbol, "list rows");
}

struct CFunctions
{
    ConnectFunction Connect = Find<ConnectFunction>("g_signal_connect_data");
    EventTypeFunction Type = Find<EventTypeFunction>("gdk_event_get_event_type");
    EventButtonFunction Button = Find<EventButtonFunction>("gdk_event_get_button");
    EventStateFunction State = Find<EventStateFunction>("gdk_event_get_state");
    EventRootCoordsFunction RootCoords = Find<EventRootCoordsFunction>("gdk_event_get_root_coords");
    NewPathFunction NewPath = Find<NewPathFunction>("gtk_tree_path_new_from_indicesv");
    FreePathFunction FreePath = Find<FreePathFunction>("gtk_tree_path_free");
    SetCursorFunction SetCursor = Find<SetCursorFunction>("gtk_tree_view_set_cursor");
    GetCursorFunction GetCursor = Find<GetCursorFunction>("gtk_tree_view_get_cursor");
    PathIndicesFunction Indices = Find<PathIndicesFunction>("gtk_tree_path_get_indices_with_depth");
};

const CFunctions& Functions()
{
    static const CFunctions functions;
    return functions;
}

struct CCtrlClick
{
    wxDataViewListCtrl* List;
    std::function<void(int row)> Clicked;
    // The row a Ctrl+press began on, until the button is up; -1 for none.
    int Pressed = -1;
};

// The row under a press or release, or -1.
int RowUnder(const CCtrlClick& click, const void* event)
{
    double x = 0;
    double y = 0;
    if (!Functions().RootCoords(event, &x, &y))
        return -1;
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    click.List->HitTest(click.List->ScreenToClient(wxPoint(static_cast<int>(x), static_cast<int>(y))), item, column);
    return item.IsOk() ? click.List->ItemToRow(item) : -1;
}

int OnButton(void*, const void* event, void* data)
{
    const CFunctions& f = Functions();
    auto* click = static_cast<CCtrlClick*>(data);
    unsigned button = 0;
    if (!f.Button(event, &button) || button != kPrimaryButton)
        return 0;
    const int type = f.Type(event);
    if (type == kButtonPress)
    {
        unsigned state = 0;
        click->Pressed = f.State(event, &state) && (state & kControlMask) != 0 ? RowUnder(*click, event) : -1;
        return click->Pressed >= 0 ? 1 : 0;
    }
    if (type != kButtonRelease || click->Pressed < 0)
        return 0;
    const int row = click->Pressed;
    click->Pressed = -1;
    // A click ends where it began.
    if (RowUnder(*click, event) == row)
        click->Clicked(row);
    return 1;
}

void Forget(void* data, void*)
{
    delete static_cast<CCtrlClick*>(data);
}
} // namespace

void BindCtrlClickOnRows(wxDataViewListCtrl& list, std::function<void(int row)> clicked)
{
    const CFunctions& f = Functions();
    if (!f.Connect || !f.Type || !f.Button || !f.State || !f.RootCoords || !list.GtkGetTreeView())
        return;
    // The rows are drawn by the list's tree view, which takes their presses.
    auto* click = new CCtrlClick{&list, std::move(clicked)};
    const auto handler = reinterpret_cast<void (*)()>(&OnButton);
    f.Connect(list.GtkGetTreeView(), "button-press-event", handler, click, &Forget, 0);
    f.Connect(list.GtkGetTreeView(), "button-release-event", handler, click, nullptr, 0);
}

void SetCurrentRow(wxDataViewListCtrl& list, int row)
{
    const CFunctions& f = Functions();
    if (row < 0 || row >= list.GetItemCount())
        return;
    if (!f.NewPath || !f.FreePath || !f.SetCursor || !list.GtkGetTreeView())
    {
        list.SelectRow(static_cast<unsigned>(row));
        return;
    }
    void* path = f.NewPath(&row, 1);
    f.SetCursor(list.GtkGetTreeView(), path, nullptr, 0);
    f.FreePath(path);
}

int GetCurrentRow(const wxDataViewListCtrl& list)
{
    const CFunctions& f = Functions();
    auto* treeView = const_cast<wxDataViewListCtrl&>(list).GtkGetTreeView();
    if (!f.GetCursor || !f.Indices || !f.FreePath || !treeView)
        return -1;
    void* path = nullptr;
    f.GetCursor(treeView, &path, nullptr);
    if (!path)
        return -1;
    int depth = 0;
    const int* indices = f.Indices(path, &depth);
    const int row = indices && depth == 1 ? indices[0] : -1;
    f.FreePath(path);
    return row;
}
