#pragma once

#include "Common/formats/ModelTemplate.h"
#include "Common/formats/QuenloLocals.h"
#include "Common/formats/QuenloSysExHeader.h"

// A template of the Quenlo, the maker's smaller controller: its 1,305-byte
// dump with control IDs 0 to 48 (pot-kind 0-17 and 42-47, button-kind 18-41
// and 48), no keyboard zones and no groups. It is only ever read, to be
// converted into the product's own model; it writes its dump too, since
// reading compares the dump with its rewrite.
//
// While the application's single-message bulk-dump flag is set, an entry
// has neither its header nor its final F7.
class CQuenloTemplate : public CModelTemplate<CQuenloSysExHeader, CQuenloLocals, 49>
{
public:
    static constexpr int kDumpLength = 1305;
    // An entry of a bank travelling as one message: the settings block and
    // the control records only.
    static constexpr int kEntryBodyLength = 1298;

    CQuenloTemplate();
    // A copy through the other's dump, with an empty history, modified and
    // without a file.
    CQuenloTemplate(const CQuenloTemplate& other) : CModelTemplate(other) { Assign(other); }
    CQuenloTemplate& operator=(const CQuenloTemplate& other)
    {
        Assign(other);
        return *this;
    }

    // The template name alone: the dump carries no manufacturer.
    wxString GetName() const override { return Locals.GetName(); }
    // Reads from *pos and leaves *pos after the last control record, on the
    // final F7 of a whole dump or at the next entry of a bank. A whole dump
    // may be followed by more bytes.
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream BuildSysEx() const override;

protected:
    // The control records.
    void ReadBody(const CSysExStream& data, int* pos) override;
    void WriteBody(CSysExStream& out) const override;
};
