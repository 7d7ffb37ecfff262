#pragma once

#include "Common/formats/ModelIDTable.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/SysExStream.h"

#include <array>
#include <cstddef>
#include <vector>

// What the template classes of the device models share: the dump's header
// and settings blocks, the control states numbered by the model's ID table
// and, on a model with keyboard zones, its zones. A model class adds the
// rest of its dump, its reader and writer, and its reset.
template <class HeaderType, class LocalsType, int StateCount, class ZoneType = CKeyboardZone, int ZoneCount = 0>
class CModelTemplate : public CEditorTemplate
{
public:
    using CEditorTemplate::GetControl;
    using CEditorTemplate::GetKeyboardZone;
    using CEditorTemplate::GetLocals;

    // The manufacturer, " - " and the template name.
    wxString GetName() const override { return Locals.GetMfrName() + " - " + Locals.GetName(); }
    void SetName(const wxString& name) override { Locals.SetName(name); }
    int GetLength() const override { return m_ids.DumpLength; }
    // The parts held here, then the model's own.
    void SetDefaults() override
    {
        ResetModelParts(true);
        ResetOwnParts();
    }
    const CSysExHeader& GetHeader() const override { return Header; }
    CSysExHeader& GetHeader() override { return Header; }
    bool ZonesEnabled() const override { return ZonesEnabledFlag; }
    // A model without zones keeps them off.
    void EnableZones(bool enable) override { ZonesEnabledFlag = ZoneCount > 0 && enable; }
    CKeyboardZone* GetKeyboardZone(int index) override
    {
        if (index < 0 || index >= ZoneCount)
            return nullptr;
        return &Zones[static_cast<std::size_t>(index)];
    }
    CTemplateLocalData* GetLocals() override { return &Locals; }
    CTemplateGroupData* GetGroups() override { return nullptr; }
    int GetMaxControlID() const override { return m_ids.MaxControlID; }
    // A whole dump: exactly the model's length from *pos to the end of the
    // data, its header (taken only once it passes, so that a refused dump
    // changes nothing), its settings block and the model's blocks after
    // them. *pos then points past the dump.
    bool ParseSysEx(const CSysExStream& data, int* pos) override
    {
        int p = *pos;
        if (!data.HasBytesAt(p, m_ids.DumpLength) || data.GetLength() - p != m_ids.DumpLength)
            return false;
        HeaderType header;
        if (!header.FromSysEx(data, &p) || !AcceptsHeader(header))
            return false;
        Header = header;
        Locals.FromSysEx(data, &p);
        ReadBody(data, &p);
        *pos = p;
        return true;
    }
    CSysExStream BuildSysEx() const override
    {
        CSysExStream out;
        out.Reserve(static_cast<std::size_t>(m_ids.DumpLength));
        Header.AppendTo(out);
        Locals.AppendTo(out);
        WriteBody(out);
        return out;
    }

    // Null for an ID that is neither pot-kind nor button-kind.
    CBaseControlState* GetControl(int id) override
    {
        if (m_ids.IsPotID(id))
            return GetPotControl(id);
        return GetButtonControl(id);
    }

    // Null for an ID of the other kind.
    virtual CBaseControlState* GetPotControl(int id) { return m_ids.IsPotID(id) ? &State(id) : nullptr; }
    virtual CBaseControlState* GetButtonControl(int id) { return m_ids.IsButtonID(id) ? &State(id) : nullptr; }

    // The state index of each record of the dump, in dump order.
    std::vector<int> RecordOrder() const
    {
        std::vector<int> order;
        m_ids.ForEachRecord([&order](int index) { order.push_back(index); });
        return order;
    }

    HeaderType Header;
    LocalsType Locals;
    std::array<CBaseControlState, StateCount> Controls;
    std::array<ZoneType, ZoneCount> Zones;
    bool ZonesEnabledFlag = false;

protected:
    // A new template: the parts held here at their defaults. A model's own
    // members start at their reset values, so a new template is a reset one.
    explicit CModelTemplate(const CModelIDTable& ids) : m_ids(ids) { ResetModelParts(true); }
    // Only the ID table: a model copies the rest through the other's dump
    // (Assign) once the copy is built.
    CModelTemplate(const CModelTemplate& other) : CEditorTemplate(), m_ids(other.m_ids) {}

    // The model's own members to their reset values.
    virtual void ResetOwnParts() {}
    // What the model's reader asks of a header beyond the header's own test.
    virtual bool AcceptsHeader(const HeaderType&) const { return true; }
    // The model's blocks after the settings block, to the end of the dump.
    virtual void ReadBody(const CSysExStream& data, int* pos) = 0;
    virtual void WriteBody(CSysExStream& out) const = 0;

    CBaseControlState& State(int index) { return Controls[static_cast<std::size_t>(index)]; }
    const CBaseControlState& State(int index) const { return Controls[static_cast<std::size_t>(index)]; }

    // Header, settings, zones (zone 0 on, the others off, the switch off)
    // and the state of every control ID to their defaults, and the path
    // cleared; the states of the records without an ID only when asked.
    void ResetModelParts(bool spareStates)
    {
        Header = HeaderType();
        Locals.SetDefaults();
        ZonesEnabledFlag = false;
        for (std::size_t i = 0; i < Zones.size(); ++i)
            Zones[i].Reset(i == 0);
        const int last = spareStates ? StateCount - 1 : m_ids.MaxControlID;
        for (int index = 0; index <= last; ++index)
            State(index).Reset();
        m_path.clear();
    }

    void ReadZones(const CSysExStream& data, int* pos)
    {
        for (ZoneType& zone : Zones)
            zone.FromSysEx(data, pos);
    }
    void WriteZones(CSysExStream& out) const
    {
        for (const ZoneType& zone : Zones)
            zone.AppendTo(out);
    }

    // Calls visit(state, potKind) for the state of every record, in dump
    // order. The records without an ID are button-kind.
    template <class Visit>
    void ForEachRecord(Visit visit)
    {
        m_ids.ForEachRecord([&](int index) { visit(State(index), m_ids.IsPotID(index)); });
    }
    template <class Visit>
    void ForEachRecord(Visit visit) const
    {
        m_ids.ForEachRecord([&](int index) { visit(State(index), m_ids.IsPotID(index)); });
    }

private:
    const CModelIDTable& m_ids;
};
