#pragma once

#include <wx/string.h>

class IBulkEntry;

// A bank of templates as the device stores it: the product decides how many
// entries and of which format. The bulk dump dialog owns it.
class IBulkDump
{
public:
    virtual ~IBulkDump() = default;

    // Every entry to a default template numbered by its index; the two
    // flags are left as they are.
    virtual void Reset() = 0;
    virtual int GetCount() const = 0;
    // Copies the entry into place index, numbers it and marks it as a bank
    // entry; the bank becomes modified.
    virtual void SetEntry(const IBulkEntry* entry, int index) = 0;
    virtual const IBulkEntry* GetEntry(int index) const = 0;
    virtual IBulkEntry* GetEntry(int index) = 0;
    // Entry index to its defaults, numbered and marked; modified.
    virtual void ClearEntry(int index) = 0;
    // Both entries are renumbered to their new places; modified.
    virtual void SwapEntries(int a, int b) = 0;

    // The bank differs from what was last received, loaded or saved.
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified) { m_modified = modified; }
    // The bank holds a whole dump (received or loaded); sending needs it.
    virtual bool IsComplete() const { return m_complete; }
    virtual void SetComplete(bool complete) { m_complete = complete; }

    // Entry index parses the message of the file that stands for the next
    // entry at or after *offset (CBankEntryMessage), passing over what is no
    // dump and no message of the maker's; on success *offset is just past
    // it. A damaged dump, or one out of its place, is not used. What was
    // passed over, or an entry read otherwise than the file holds it, makes
    // the bank modified.
    virtual bool LoadEntry(int index, const wxString& path, int* offset) = 0;

private:
    bool m_modified = false;
    bool m_complete = false;
};
