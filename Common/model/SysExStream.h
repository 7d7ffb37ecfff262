#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <system_error>
#include <vector>

class wxFileName;

// One System Exclusive message held as bytes; copied by value. Bytes enter
// only through Append, which keeps every stream well formed: a byte with
// bit 7 set is stored as 0 unless it is F0 (start) or F7 (end). The one
// exception is FromRawBytes, for bytes that are not a message.
// Bytes that came in from outside (a file, the device) enter through
// AppendRead, which also remembers each byte the rule cleared: a template
// read from the stream then knows that it does not hold what came in.
class CSysExStream
{
public:
    static constexpr unsigned char kStart = 0xF0;
    static constexpr unsigned char kEnd = 0xF7;
    // The most bytes of one message that a read from a file keeps: more than
    // any message the editor reads (the longest template dump is 8,208
    // bytes, a bank as one message about 21,000, an operating-system message
    // goes out in at most 4,352) and as much as a MIDI input takes. A longer
    // message is none of them.
    static constexpr std::size_t kMaxReadLength = 65536;

    // A byte that came in with bit 7 set and is stored as 0: its index in
    // the stream and the byte as it came.
    struct CClearedByte
    {
        std::size_t Index;
        unsigned char Byte;
        bool operator==(const CClearedByte&) const = default;
    };

    CSysExStream() = default;
    // Each byte goes through Append.
    CSysExStream(std::initializer_list<unsigned char> bytes);
    explicit CSysExStream(std::span<const unsigned char> bytes);

    // Kept exactly, every bit: a template's data-error mask is a stream of
    // XORed bytes, not a message.
    static CSysExStream FromRawBytes(std::vector<unsigned char> bytes);

    void Append(unsigned char byte) { m_bytes.push_back(Kept(byte)); }
    // Appends bytes as they came in, by the rule of Append, and remembers
    // each byte the rule cleared.
    void AppendRead(unsigned char byte);
    void AppendRead(std::span<const unsigned char> bytes);
    // The bytes AppendRead cleared, in order of index. Append records
    // none: a writer's value that does not fit is its own to cut.
    const std::vector<CClearedByte>& GetClearedBytes() const { return m_cleared; }
    // Some byte before index end was cleared as it came in.
    bool HasClearedBytesBefore(std::size_t end) const;
    // Appends each byte of other by the same rule; returns other's size.
    // What was cleared in other is not carried: appending builds a message.
    int AppendStream(const CSysExStream& other);
    void AppendZeros(int n);
    void Clear();
    // Room for count bytes in all, so that appending does not reallocate.
    void Reserve(std::size_t count) { m_bytes.reserve(count); }
    // Replaces the byte at index, by the rule of Append; it no longer
    // counts as cleared.
    void Put(std::size_t index, unsigned char byte);
    // The bytes from offset on, with those of them that were cleared;
    // empty when offset is past the end.
    CSysExStream Tail(std::size_t offset) const;

    // Appends each byte by the rule of Append; the bytes must not lie in
    // this stream.
    void AppendBytes(std::span<const unsigned char> bytes)
    {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + bytes.size());
        CopyKept(m_bytes.data() + at, bytes.data(), bytes.size());
    }

    // What Append stores for a byte.
    static constexpr unsigned char Kept(unsigned char byte)
    {
        return byte < 0x80 || byte == kStart || byte == kEnd ? byte : 0;
    }

    bool HasNonZeroByte() const;
    // More than 4 bytes, F0 first, F7 last, and no byte with bit 7 set from
    // index 4 to the second-to-last. Bytes 1 to 3 are not looked at.
    bool IsValid() const;

    // Replaces the file atomically (append false): on failure the old file is
    // left as it was, and no temporary file behind. With append the bytes
    // are added at the file's end; a missing file is created either way.
    // Anything but a regular file at path (a folder, a pipe, a device, a
    // socket) is refused without being opened (NotAFileCause). error, when
    // given, gets the system's cause of a failure.
    bool WriteToFile(const wxFileName& path, bool append, std::error_code* error = nullptr) const;

    // Reads the first message at or after offset: bytes before the first F0
    // are skipped, reading ends with the first F7. When next is given it gets
    // the file offset just past the last byte consumed, where the following
    // message can be looked for. A message longer than kMaxReadLength keeps
    // only its first kMaxReadLength bytes, and is not valid. False when the
    // file cannot be opened (the stream is then unchanged; anything but a
    // regular file is not opened, NotAFileCause) or what was read is not a
    // valid message.
    // error, when given, gets the system's cause when the file could not be
    // opened or read, and is cleared otherwise.
    bool ReadFromFile(const wxFileName& path, unsigned offset, unsigned* next = nullptr,
                      std::error_code* error = nullptr);

    // At least count bytes are present from pos on (pos itself inside the
    // stream or at its end). Every reader asks this before it reads.
    bool HasBytesAt(int pos, int count) const
    {
        return pos >= 0 && count >= 0 && static_cast<std::size_t>(pos) <= m_bytes.size() &&
               m_bytes.size() - static_cast<std::size_t>(pos) >= static_cast<std::size_t>(count);
    }

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    unsigned char operator[](std::size_t index) const { return m_bytes[index]; }
    const unsigned char* data() const { return m_bytes.data(); }
    std::vector<unsigned char>::const_iterator begin() const { return m_bytes.begin(); }
    std::vector<unsigned char>::const_iterator end() const { return m_bytes.end(); }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

    // Same length and same bytes, however they came in.
    bool operator==(const CSysExStream& other) const { return m_bytes == other.m_bytes; }

private:
    // Copies count bytes by the rule of Append.
    static void CopyKept(unsigned char* out, const unsigned char* in, std::size_t count);
    bool ReadMessage(const wxFileName& path, unsigned offset, unsigned* next, std::error_code& error);

    std::vector<unsigned char> m_bytes;
    // In order of index.
    std::vector<CClearedByte> m_cleared;
};
