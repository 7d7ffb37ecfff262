#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The path of a resource file shipped beside the program (layouts, images,
// the help page, the factory bank), or an empty text when there is none.
// Looked for, in order, in the folder named by TESSEL_RESOURCES, in
// "resources" beside the executable and in "../share/tessel-editor" from it.
// Each folder is tried with the extension in lower case, in upper case, and
// with the name in lower case and the extension in upper case.
wxString GetResourcePath(const wxString& name, const wxString& extension);

// The folders searched, in order (for messages and tests).
wxArrayString GetResourceFolders();
