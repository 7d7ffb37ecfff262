#pragma once

#include "Common/formats/SarnixTemplate.h"
#include "Common/model/IBulkDump.h"

#include <array>

// The Tessel's bank: its 33 template locations, each a template of the
// Tessel's own format held in place.
class CTesselBulkDump : public IBulkDump
{
public:
    static constexpr int kEntryCount = 33;

    // Every entry a default template numbered by its place.
    CTesselBulkDump();

    void Reset() override;
    int GetCount() const override { return kEntryCount; }
    void SetEntry(const IBulkEntry* entry, int index) override;
    const IBulkEntry* GetEntry(int index) const override;
    IBulkEntry* GetEntry(int index) override;
    void ClearEntry(int index) override;
    void SwapEntries(int a, int b) override;
    bool LoadEntry(int index, const wxString& path, int* offset) override;

private:
    CSarnixTemplate& Entry(int index) { return m_entries[static_cast<std::size_t>(index)]; }
    // Numbers entry index by its place and marks it as a bank entry.
    void Place(int index);

    std::array<CSarnixTemplate, kEntryCount> m_entries;
};
