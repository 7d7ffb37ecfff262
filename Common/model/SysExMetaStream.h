#pragma once

#include "Common/model/SysExStream.h"

#include <vector>

class wxFileName;

// The System Exclusive messages of one file, in file order.
class CSysExMetaStream
{
public:
    virtual ~CSysExMetaStream() = default;

    // Reads every message of the file one after another, each from where the
    // previous one ended, until no further message can be read. False when
    // no message was read; otherwise IsValid (this class's or a subclass's).
    virtual bool ReadFromFile(const wxFileName& path);
    // Every message is a valid message (an empty list passes).
    virtual bool IsValid() const;

    std::vector<CSysExStream>& GetMessages() { return m_messages; }
    const std::vector<CSysExStream>& GetMessages() const { return m_messages; }

protected:
    std::vector<CSysExStream> m_messages;
};
