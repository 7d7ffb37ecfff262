#pragma once

#include "Common/model/SysExStream.h"

#include <functional>
#include <memory>
#include <system_error>

#include <wx/string.h>

class IBulkDump;
class IBulkEntry;

// Bank files: every entry's dump in index order, back to back, with no
// header or trailer. On products whose bank travels as one System Exclusive
// message the file holds that message instead.

// The bytes of the bank file.
CSysExStream BuildBankFile(const IBulkDump& bank);

// Writes the bank file in one step: a failed write leaves any earlier file
// as it was. Clears the bank's modified flag on success. cause, when given,
// gets the system's cause of a failure.
bool SaveBankFile(IBulkDump& bank, const wxString& path, std::error_code* cause = nullptr);

// Reads entry after entry from offset 0, each at the previous entry's
// offset plus its dump length. The bank is complete only when every entry
// was read; the first entry that does not read ends it (the entries before
// it are already replaced).
bool LoadBankFile(IBulkDump& bank, const wxString& path);

// A whole bank as one message: entry 0 with its header, then up to 15
// further entries without theirs, then F7. Fills the bank from index 0;
// false at the first entry that does not parse. newEntry makes an empty
// entry of the bank's kind.
using BulkEntryMaker = std::function<std::unique_ptr<IBulkEntry>()>;
CSysExStream BuildSingleMessageBank(const IBulkDump& bank);
bool ParseSingleMessageBank(IBulkDump& bank, const CSysExStream& message, const BulkEntryMaker& newEntry);
