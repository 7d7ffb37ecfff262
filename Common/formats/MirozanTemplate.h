#pragma once

#include "Common/formats/MirozanLocals.h"
#include "Common/formats/MirozanSysExHeader.h"
#include "Common/formats/ModelTemplate.h"
#include "Common/formats/TrailingBytes.h"

// A template of the Mirozan synthesizer: the 1808-byte dump with control
// IDs 0 to 50 (pot-kind 0-21 and 44-49, button-kind 22-43 and 50), without
// keyboard zones or a manufacturer name. It is only read, to be converted
// into the product's own template; it writes its dump back so that the
// bits it does not hold can be found. States 51 to 53 hold the dump's last
// three records, which belong to no control and are only kept.
class CMirozanTemplate : public CModelTemplate<CMirozanSysExHeader, CMirozanLocals, 54>
{
public:
    // The device value that the repair clears.
    static constexpr int kRepairedDeviceValue = 2;

    CMirozanTemplate();

    // The template name alone.
    wxString GetName() const override { return Locals.GetName(); }
    // The clamping of every template, then the repair of what the Mirozan
    // cannot send.
    void Validate() override;

    CTrailingBytes Trailer;

protected:
    void ResetOwnParts() override { Trailer.Reset(); }
    void ReadBody(const CSysExStream& data, int* pos) override;
    void WriteBody(CSysExStream& out) const override;
};
