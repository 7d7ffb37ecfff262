#include "Common/formats/DumpFields.h"

#include "Common/model/SysExStream.h"

#include <cstring>

void AppendLocalsName(CSysExStream& out, const char* name, std::size_t size, int width)
{
    const std::size_t length = strnlen(name, size);
    for (int i = 0; i < width; ++i)
        out.Append(static_cast<std::size_t>(i) < length ? static_cast<unsigned char>(name[i]) : ' ');
}

void ReadLocalsName(const unsigned char* bytes, char* name, std::size_t size, int width)
{
    std::memset(name, 0, size);
    std::memcpy(name, bytes, static_cast<std::size_t>(width));
}
