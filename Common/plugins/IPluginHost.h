#pragma once

#include <wx/string.h>

class CPluginData;

// Watches a plug-in scan: told before each plug-in is loaded and after each
// one was examined.
class IPluginHost
{
public:
    virtual ~IPluginHost() = default;
    virtual void OnLoadPlugin(const wxString& path) = 0;
    virtual void OnPluginSuccess(const CPluginData& plugin) = 0;
};
