#include "Common/plugins/PluginBundle.h"

#include <wx/filename.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool OwnedAndGuarded(const wxString& path)
{
    struct stat status{};
    if (::stat(path.fn_str(), &status) != 0)
        return false;
    const bool owned = status.st_uid == ::geteuid() || status.st_uid == 0;
    return owned && (status.st_mode & S_IWOTH) == 0;
}
}

PluginBundle LoadPluginBundle(const wxString& path)
{
    const CPluginCodeScope plugin;
    return ::dlopen(path.fn_str(), RTLD_NOW | RTLD_LOCAL);
}

bool IsPluginFileTrusted(const wxString& path)
{
    return OwnedAndGuarded(path) && OwnedAndGuarded(wxFileName(path).GetPath());
}

void* GetPluginEntryPoint(PluginBundle bundle, const char* name)
{
    // dlsym searches only the library and what it depends on, never the
    // program, so "main" cannot find the editor's own.
    return bundle ? ::dlsym(bundle, name) : nullptr;
}

VST::EntryPoint FindVSTEntryPoint(PluginBundle bundle)
{
    void* entry = GetPluginEntryPoint(bundle, "VSTPluginMain");
    if (!entry)
        entry = GetPluginEntryPoint(bundle, "main");
    return reinterpret_cast<VST::EntryPoint>(entry);
}
