#pragma once

#include "Common/transfer/BankEntryNames.h"

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

class CSysExStream;
class IBulkDump;
class IBulkEntry;

// One bank as the device sends it, entry by entry. Each dump carries its
// place in the bank (header byte 12) and the bank flag (byte 7): the bank
// begins with the entry of place 0 and goes on with each next place, so the
// rows hold one bank in order. What comes before the bank's first entry
// (the rest of a bank the device was already sending, single templates) is
// passed over and can be told; an entry out of its place, an interrupted
// one or a message that is no entry ends the receive, with a text that
// names it.
class CBankReceive
{
public:
    enum class eStep
    {
        Stored,     // the entry went in its place; more are awaited
        PassedOver, // it came before the bank's first entry
        Complete,   // the bank is whole
        Ended,      // the receive cannot go on: GetEndText says why
    };

    // A message that is no entry of the bank's kind.
    static const wxString kUnreadableText;

    // bank: where the entries go (its count is the bank's); newEntry makes
    // an empty entry of the bank's kind. templates: a bank of templates,
    // numbered from 1 ("entry 3"), else of patches, from 0 ("patch 2").
    CBankReceive(std::unique_ptr<IBulkDump> bank, std::function<std::unique_ptr<IBulkEntry>()> newEntry,
                 bool templates);
    ~CBankReceive();
    CBankReceive(const CBankReceive&) = delete;
    CBankReceive& operator=(const CBankReceive&) = delete;

    // A whole message of the receive.
    eStep Take(const CSysExStream& message);
    // A message of the receive that was interrupted: received is what had
    // come of it.
    eStep TakeInterrupted(const CSysExStream& received);

    // Entries stored so far: the next place awaited.
    int GetStored() const { return m_stored; }
    // The bank the entries go in.
    IBulkDump* GetBank() const { return m_bank.get(); }
    int GetCount() const;
    // The bank, once Take said Complete.
    std::unique_ptr<IBulkDump> TakeBank();
    // Why the receive ended, as a message.
    const wxString& GetEndText() const { return m_endText; }
    // What was passed over before the bank's first entry, as a sentence;
    // empty when nothing was.
    wxString DescribePassedOver() const;

private:
    eStep End(const wxString& text);
    eStep PassOver(bool bankEntry, int place);

    std::unique_ptr<IBulkDump> m_bank;
    std::function<std::unique_ptr<IBulkEntry>()> m_newEntry;
    CBankEntryNames m_names;
    int m_stored = 0;
    wxString m_endText;
    // Entry numbers and single templates passed over.
    std::vector<int> m_passedOver;
    int m_singlesPassedOver = 0;
};
