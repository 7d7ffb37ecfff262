#pragma once

#include "Common/formats/QuenloLocals.h"
#include "Common/formats/QuenloSysExHeader.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"

#include <array>

// The Quenlo's continuous controls (IDs 0-17 and 42-47) and its buttons
// (18-41 and 48).
bool IsQuenloPotID(int id);
bool IsQuenloButtonID(int id);

// A template of the Quenlo, the maker's smaller controller: its 1,305-byte
// dump with control IDs 0 to 48, no keyboard zones and no groups. It is only
// ever read, to be converted into the product's own model; it writes its
// dump too, since reading compares the dump with its rewrite.
//
// While the application's single-message bulk-dump flag is set, an entry
// has neither its header nor its final F7.
class CQuenloTemplate : public CEditorTemplate
{
public:
    static constexpr int kDumpLength = 1305;
    static constexpr int kMaxControlID = 48;
    static constexpr int kControlCount = kMaxControlID + 1;
    // An entry of a bank travelling as one message: the settings block and
    // the control records only.
    static constexpr int kEntryBodyLength = 1298;

    CQuenloTemplate();
    // A copy through the other's dump, with an empty history, modified and
    // without a file.
    CQuenloTemplate(const CQuenloTemplate& other);
    CQuenloTemplate& operator=(const CQuenloTemplate& other);

    using CEditorTemplate::GetControl;
    using CEditorTemplate::GetLocals;

    // The template name alone: the dump carries no manufacturer.
    wxString GetName() const override;
    void SetName(const wxString& name) override;
    int GetLength() const override { return kDumpLength; }
    void SetDefaults() override;
    const CSysExHeader& GetHeader() const override { return Header; }
    CSysExHeader& GetHeader() override { return Header; }
    bool ZonesEnabled() const override { return false; }
    void EnableZones(bool) override {}
    CTemplateLocalData* GetLocals() override { return &Locals; }
    CTemplateGroupData* GetGroups() override { return nullptr; }
    int GetMaxControlID() const override { return kMaxControlID; }
    CBaseControlState* GetControl(int id) override;
    // Reads from *pos and leaves *pos after the last control record, on the
    // final F7 of a whole dump or at the next entry of a bank.
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream BuildSysEx() const override;

    // Null for an ID of the other kind.
    virtual CBaseControlState* GetPotControl(int id);
    virtual CBaseControlState* GetButtonControl(int id);

    // The control ID of each record of the dump, in dump order.
    static const std::array<int, kControlCount>& RecordOrder();

    CQuenloSysExHeader Header;
    CQuenloLocals Locals;
    std::array<CBaseControlState, kControlCount> Controls;
};
