#pragma once

#include <wx/log.h>

#include <dlfcn.h>

// A function of the toolkit's own libraries, found in the running program
// (which has loaded them), so that the program needs none of their headers;
// null, and a debug note naming what needed it, where it is not at hand.
template <typename Function>
Function FindToolkitFunction(const char* symbol, const char* neededFor)
{
    void* found = dlsym(RTLD_DEFAULT, symbol);
    if (!found)
        wxLogDebug("%s: %s is not available", neededFor, symbol);
    return reinterpret_cast<Function>(found);
}
