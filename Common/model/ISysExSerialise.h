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
    // Appends the block's bytes to out, as ToSysEx makes them; blocks that
    // a whole dump writes often do it without a stream of their own.
    virtual void AppendTo(CSysExStream& out) const;
};
