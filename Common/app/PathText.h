#pragma once

#include <wx/string.h>

// The text before the last "/"; empty when there is none or it stands first.
inline wxString TextBeforeLastSlash(const wxString& path)
{
    const size_t slash = path.rfind('/');
    if (slash == wxString::npos || slash == 0)
        return wxString();
    return path.substr(0, slash);
}

// The text after the last "/"; the whole text when there is none.
inline wxString TextAfterLastSlash(const wxString& path)
{
    const size_t slash = path.rfind('/');
    return slash == wxString::npos ? path : path.substr(slash + 1);
}
