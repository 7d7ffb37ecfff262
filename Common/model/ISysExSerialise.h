#pragma once

class CSysExStream;

// A block of a dump that reads and writes itself.
class ISysExSerialise
{
public:
    virtual ~ISysExSerialise() = default;

    // Reads the block at *pos and advances *pos past it.
    virtual bool FromSysEx(const CSysExStream& data, int* pos) = 0;
    // The block's bytes, each through CSysExStream::Append.
    virtual CSysExStream ToSysEx() const = 0;
};
