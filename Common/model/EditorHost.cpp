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

void SetEditorHost(IEditorHost* host)
{
    s_host = host;
}
