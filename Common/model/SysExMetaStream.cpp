#include "Common/model/SysExMetaStream.h"

#include <algorithm>

#include <wx/filename.h>

bool CSysExMetaStream::ReadFromFile(const wxFileName& path)
{
    m_messages.clear();
    unsigned offset = 0;
    for (;;)
    {
        CSysExStream message;
        unsigned next = offset;
        if (!message.ReadFromFile(path, offset, &next) || next <= offset)
            break;
        m_messages.push_back(std::move(message));
        // Continue after the bytes actually consumed, junk included, so that
        // no message is read twice.
        offset = next;
    }
    return !m_messages.empty() && IsValid();
}

bool CSysExMetaStream::IsValid() const
{
    return std::all_of(m_messages.begin(), m_messages.end(),
                       [](const CSysExStream& message) { return message.IsValid(); });
}
