#include "Common/plugins/PluginBundle.h"

#include <dlfcn.h>

void UnloadPluginBundle(void* bundle)
{
    if (!bundle)
        return;
    const CPluginCodeScope plugin;
    ::dlclose(bundle);
}

PluginBundle LoadPluginBundle(const wxString& path)
{
    const CPluginCodeScope plugin;
    return PluginBundle(::dlopen(path.fn_str(), RTLD_NOW | RTLD_LOCAL), &UnloadPluginBundle);
}

void* GetPluginEntryPoint(const PluginBundle& bundle, const char* name)
{
    // dlsym searches only the library and what it depends on, never the
    // program, so "main" cannot find the editor's own.
    return bundle ? ::dlsym(bundle.get(), name) : nullptr;
}

VST::EntryPoint FindVSTEntryPoint(const PluginBundle& bundle)
{
    void* entry = GetPluginEntryPoint(bundle, "VSTPluginMain");
    if (!entry)
        entry = GetPluginEntryPoint(bundle, "main");
    return reinterpret_cast<VST::EntryPoint>(entry);
}
