#pragma once

#include "Common/model/IEditorTraits.h"

#include <wx/string.h>

#include <memory>

class ICommand;
class CEditorTemplate;
class CKeyboardZone;
class StringAbbreviator;

// What code without a window needs of the running application: the traits,
// the one way messages reach the user, and a few application-wide values.
// CEditorApp implements it; tests install a stand-in.
class IEditorHost : public virtual IEditorTraits
{
public:
    // A message box captioned with the editor's name; style and result are
    // the toolkit's codes (OK 4, yes 2, no 8, cancel 16).
    virtual int ShowMessage(const wxString& text, long style) = 0;

    // Offers a problem report with an attachment (the data-error report).
    virtual void SendErrorReport(const wxString& message, const wxString& attachmentPath,
                                 const wxString& title) = 0;

    // Set only while a bank stored as one System Exclusive message is written or parsed.
    virtual bool IsSingleMessageBulkDump() const = 0;
    virtual void SetSingleMessageBulkDump(bool on) = 0;

    // The main window's observers: the snapshot panel's, when one is
    // registered, after every snapshot clamp; every action observer, in
    // registration order, after a button action was set.
    virtual void NotifySnapshotObserver() = 0;
    virtual void NotifyActionObservers() = 0;

    // Adds the control with this ID to the device panel's selection (and
    // shows its name in the status bar), or removes it.
    virtual void SelectControlOnPanel(int id, bool select) = 0;

    // Brings the control settings window in line with the control. Deferred
    // (after a change of control type): the window lets go of its control
    // and its pages are rebuilt for this one at the main window's next idle
    // poll, so that no page is destroyed inside its own handler. Otherwise
    // at once. The host keeps its own copy of the handle.
    virtual void ShowControlInEditWindow(const CPlacedControl& control, bool deferred) = 0;

    // The main window repaints once at its next idle pass.
    virtual void RequestRedraw() = 0;

    // Hands an edit to the undo history of the template it edits, which
    // executes it, whichever template is shown; dropped when that template
    // is not open (or none is named).
    virtual void SubmitCommand(CEditorTemplate* target, std::unique_ptr<ICommand> command) = 0;

    // Whether the main window shows this template; a handle of no template
    // is taken as one of the template shown.
    virtual bool IsShownTemplate(const CEditorTemplate* editorTemplate) const = 0;
    // The open template that holds this keyboard zone; null when none does.
    virtual CEditorTemplate* FindZoneOwner(const CKeyboardZone& zone) const = 0;

    // Whether the current template's keyboard zones are switched on.
    virtual bool AreKeyboardZonesEnabled() const = 0;

    // Opens the keyboard zone dialog modally for one zone of the current
    // template, with this window title.
    virtual void EditKeyboardZone(CKeyboardZone& zone, const wxString& title) = 0;

    // The application's name shortener with its filled dictionary.
    virtual StringAbbreviator& GetAbbreviator() = 0;

    // A template's undo history changed. Shown, the Edit menu's Undo and
    // Redo items, the window title, the Template menu and the picture follow
    // it; otherwise its item in the Template menu does.
    virtual void UpdateHistoryUI(const CEditorTemplate& changed) = 0;

    // Hides the control settings window (a command could not bring it up
    // to date).
    virtual void HideEditWindow() = 0;

    // The main window takes the keyboard focus (after an undo or a redo).
    virtual void FocusMainWindow() = 0;

    // Selects the current template again, so that the panel shows its new
    // settings.
    virtual void RefreshCurrentTemplate() = 0;

    // The user lets a template's data errors be mailed to the maker.
    virtual bool ShouldSendDataErrors() const = 0;
};

// The running host; null only before the application or a test installs one.
IEditorHost& GetEditorHost();
// Installs a host and returns the one it replaces.
IEditorHost* SetEditorHost(IEditorHost* host);
