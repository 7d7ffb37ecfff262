#pragma once

#include "Common/model/ISysExSerialise.h"

#include <wx/string.h>

class CSysExHeader;

// One entry of a bulk dump: a template as the bank and the bulk dump
// dialog see it.
class IBulkEntry : public ISysExSerialise
{
public:
    virtual wxString GetName() const = 0;
    virtual void SetName(const wxString& name) = 0;
    // Header byte 12: the entry's place in a bank.
    virtual void SetTemplateNumber(int number) = 0;
    // Header byte 7: sent as an entry of a bank, or as a single template.
    virtual void SetBankFlag(bool bank) = 0;
    virtual wxString GetFileName() const = 0;
    virtual void SetFileName(const wxString& path) = 0;
    // Bytes of the entry's dump.
    virtual int GetLength() const = 0;
    // Every part of the entry to its factory values.
    virtual void SetDefaults() = 0;
    virtual const CSysExHeader& GetHeader() const = 0;
    // The last read took some byte otherwise than it came in, so that the
    // entry saves otherwise than it was read.
    virtual bool WasMendedOnReading() const = 0;
};
