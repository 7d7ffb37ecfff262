#pragma once

#include "Common/formats/KalvoKeyboardZone.h"
#include "Common/formats/ModelTemplate.h"
#include "Common/formats/PavrekAudioSettings.h"
#include "Common/formats/PavrekFXSettings.h"
#include "Common/formats/PavrekLocals.h"
#include "Common/formats/TrailingBytes.h"
#include "Common/model/SysExHeader.h"

#include <array>
#include <cstdint>

// A template of the Pavrek synthesizer: the 8208-byte dump with control IDs
// 0 to 148 (0-92 pot-kind, 93-148 button-kind), four keyboard zones, an
// audio settings block and two effects blocks. It is only read, to be
// converted into the product's own template; it writes its dump back so
// that the bits it does not hold can be found.
class CPavrekTemplate : public CModelTemplate<CKalvoSysExHeader, CPavrekLocals, 150, CPavrekKeyboardZone, 4>
{
public:
    static constexpr int kDumpLength = 8208;
    // The state of the dump's last record, which belongs to no control and
    // is only kept.
    static constexpr int kSpareState = 149;

    CPavrekTemplate();

    CPavrekAudioSettings Audio;
    std::array<CPavrekFXSettings, 2> FX;
    CTrailingBytes Trailer;
    uint8_t TemplateByte197 = 0;

protected:
    void ResetOwnParts() override;
    void ReadBody(const CSysExStream& data, int* pos) override;
    void WriteBody(CSysExStream& out) const override;
};
