#pragma once

#include "Common/formats/KalvoKeyboardZone.h"
#include "Common/formats/KalvoLocals.h"
#include "Common/formats/ModelTemplate.h"
#include "Common/formats/TrailingBytes.h"
#include "Common/model/SysExHeader.h"

#include <cstdint>
#include <vector>

// A template of the Kalvo controller: the 2832-byte dump with control IDs
// 0 to 60 (0-30 pot-kind, 31-60 button-kind) and four keyboard zones. It
// is only read, to be converted into the product's own template; it writes
// its dump back so that the bits it does not hold can be found.
class CKalvoTemplate : public CModelTemplate<CKalvoSysExHeader, CKalvoLocals, 61, CKalvoKeyboardZone, 4>
{
public:
    CKalvoTemplate();

    // Reads a dump of either layout; one of the old layout is read as the
    // current one would hold it.
    bool ParseSysEx(const CSysExStream& data, int* pos) override;

    CTrailingBytes Trailer;
    uint8_t TemplateByte84 = 0;

protected:
    void ResetOwnParts() override
    {
        Trailer.Reset();
        TemplateByte84 = 0;
    }
    void ReadBody(const CSysExStream& data, int* pos) override;
    // Always the current layout.
    void WriteBody(CSysExStream& out) const override;
};

// Brings a dump that starts at start in bytes to the current layout: unless
// its layout marker says it is current already, the 71 bytes from start + 52
// move three places up and the marker is set. Returns whether it did; false
// also when the bytes cannot hold the dump's first 127 bytes.
bool KalvoUpgradeOldLayout(std::vector<unsigned char>& bytes, int start);

// After an upgrade the first three button controls share their step count's
// old place with a settings field: a step control keeps its step count and
// the field is cleared, any other control gets a step count of 1.
void KalvoFixUpgradedControls(CKalvoTemplate& templ);
