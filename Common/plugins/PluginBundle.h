#pragma once

#include "Common/plugins/VSTInterface.h"

#include <wx/string.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_LEAK_CHECKED 1
#endif
#endif
#if defined(TESSEL_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

// A plug-in's shared library, loaded with every symbol resolved at once and
// kept to itself. Loading runs the library's constructors, which may start
// threads or register exit handlers whether or not it turns out to be a
// plug-in, so a library once loaded is never unloaded: it stays for the rest
// of the run.
using PluginBundle = void*;

// Null when the file is no loadable library.
PluginBundle LoadPluginBundle(const wxString& path);
// False for a file that someone other than the user (or the system) could
// have put there or changed: it, or its folder, is writable by others or
// owned by another user. Such code is never loaded.
bool IsPluginFileTrusted(const wxString& path);
// The exported function of that name; null when there is none.
void* GetPluginEntryPoint(PluginBundle bundle, const char* name);
// The plug-in's entry point: "VSTPluginMain", else "main"; null when it has neither.
VST::EntryPoint FindVSTEntryPoint(PluginBundle bundle);

// Plug-ins keep memory for as long as their library is loaded, which is
// the rest of the run: while plug-in code runs, a sanitized build's leak
// check looks away.
#if defined(TESSEL_LEAK_CHECKED)
using CPluginCodeScope = __lsan::ScopedDisabler;
#else
struct CPluginCodeScope
{
    CPluginCodeScope() {}
};
#endif
