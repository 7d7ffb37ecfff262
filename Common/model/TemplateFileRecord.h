#pragma once

#include <span>
#include <vector>

class wxFileName;

// What a template's file held when the editor last read the template from it
// or wrote it there, kept only when that was one whole message and nothing
// more. Save writes over the file only while it still holds exactly those
// bytes: whatever else a file holds (short messages or text around the
// dump, the tail of a message, a second message, a damaged dump) or a
// change made to it since is never lost to a save.
class CTemplateFileRecord
{
public:
    // One whole System Exclusive message and nothing before or after it:
    // more than 4 bytes, F0 first, F7 last and neither between.
    static bool IsOneMessage(std::span<const unsigned char> bytes);

    // What the file holds now; nothing is kept when it is not one message
    // or cannot be read.
    void Take(const wxFileName& path);
    // What was just written to the file.
    void Take(std::vector<unsigned char> written);
    // The file holds something a save would lose (the dump of another model
    // the template was converted from).
    void Forget() { m_bytes.clear(); }

    // Nothing is at the path (a file that has gone loses nothing), or
    // something the write refuses and names itself (a folder, a pipe), or
    // the file still holds the message kept, byte for byte.
    bool MayWriteOver(const wxFileName& path) const;

private:
    // Empty: no file may be written over.
    std::vector<unsigned char> m_bytes;
};
