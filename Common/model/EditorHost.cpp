#include "Common/model/IEditorHost.h"

#include <cassert>

namespace
{
IEditorHost* s_host = nullptr;
}

IEditorHost& GetEditorHost()
{
    assert(s_host && "no editor host installed");
    return *s_host;
}

IEditorHost* SetEditorHost(IEditorHost* host)
{
    IEditorHost* previous = s_host;
    s_host = host;
    return previous;
}
