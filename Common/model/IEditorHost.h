#pragma once

#include "Common/model/IEditorTraits.h"

#include <wx/string.h>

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

    // The application's name shortener with its filled dictionary.
    virtual StringAbbreviator& GetAbbreviator() = 0;
};

// The running host; null only before the application or a test installs one.
IEditorHost& GetEditorHost();
void SetEditorHost(IEditorHost* host);
