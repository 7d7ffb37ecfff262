#pragma once

#include "Common/model/EditorTemplate.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"

#include <array>
#include <vector>

// A small template model for tests of what every model shares. Its dump:
// the 13-byte header (model byte 00), then two bytes per control (the type,
// 7 read as 6; the off value, of which only the low four bits are kept),
// then F7. So a dump read and written back loses exactly the bits the test
// puts there.
class CFakeTemplate : public CEditorTemplate
{
public:
    explicit CFakeTemplate(int maxControlID = 5) : m_states(static_cast<std::size_t>(maxControlID + 1))
    {
        CFakeTemplate::SetDefaults();
    }

    static int DumpLength(int maxControlID) { return CSysExHeader::kLength + 2 * (maxControlID + 1) + 1; }

    wxString GetName() const override { return Locals.GetName(); }
    void SetName(const wxString& name) override { Locals.SetName(name); }
    int GetLength() const override { return DumpLength(GetMaxControlID()); }
    void SetDefaults() override
    {
        Locals.SetDefaults();
        for (CBaseControlState& state : m_states)
            state.Reset();
        for (CKeyboardZone& zone : Zones)
            zone.Reset(false);
        Zones[0].Reset(true);
        Enabled = false;
    }
    const CSysExHeader& GetHeader() const override { return Header; }
    CSysExHeader& GetHeader() override { return Header; }
    bool ZonesEnabled() const override { return Enabled; }
    void EnableZones(bool enable) override { Enabled = enable; }
    CKeyboardZone* GetKeyboardZone(int index) override
    {
        return HasZones && index >= 0 && index < 4 ? &Zones[static_cast<std::size_t>(index)] : nullptr;
    }
    CTemplateLocalData* GetLocals() override { return &Locals; }
    CTemplateGroupData* GetGroups() override { return &Groups; }
    int GetMaxControlID() const override { return static_cast<int>(m_states.size()) - 1; }
    bool IsIDAvailable(int id) const override { return id != Unavailable; }
    CBaseControlState* GetControl(int id) override
    {
        if (id < 0 || id > GetMaxControlID() || id == Missing)
            return nullptr;
        return &m_states[static_cast<std::size_t>(id)];
    }

    bool ParseSysEx(const CSysExStream& data, int* pos) override
    {
        if (!data.HasBytesAt(*pos, GetLength()) || data.GetLength() - *pos != GetLength())
            return false;
        CSysExHeader header(CSysExHeader::kModelKalvo);
        int p = *pos;
        if (!header.FromSysEx(data, &p))
            return false;
        Header = header;
        for (CBaseControlState& state : m_states)
        {
            const int type = data[static_cast<std::size_t>(p++)];
            state.SetControlType(static_cast<eMIDIControlType>(type == 7 ? 6 : type), false);
            state.SetOffValue(data[static_cast<std::size_t>(p++)] & 0x0F, false);
        }
        *pos = p + 1;
        return true;
    }

    CSysExStream BuildSysEx() const override
    {
        CSysExStream out = Header.ToSysEx();
        for (const CBaseControlState& state : m_states)
        {
            out.Append(static_cast<unsigned char>(state.GetControlType()));
            out.Append(static_cast<unsigned char>(state.GetOffValue()));
        }
        out.Append(CSysExStream::kEnd);
        return out;
    }

    using CEditorTemplate::GetControl;
    using CEditorTemplate::GetKeyboardZone;
    using CEditorTemplate::GetLocals;

    CSysExHeader Header{CSysExHeader::kModelKalvo};
    CTemplateLocalData Locals;
    CTemplateGroupData Groups;
    std::array<CKeyboardZone, 4> Zones;
    bool Enabled = false;
    bool HasZones = true;
    // An ID that IsIDAvailable refuses, and one whose GetControl is null.
    int Unavailable = -1;
    int Missing = -1;

private:
    std::vector<CBaseControlState> m_states;
};
