#include "product/TesselBulkDump.h"

#include "Common/model/BankEntryMessage.h"

#include <cstdint>
#include <limits>

#include <wx/filename.h>

CTesselBulkDump::CTesselBulkDump()
{
    CTesselBulkDump::Reset();
}

void CTesselBulkDump::Place(int index)
{
    Entry(index).SetTemplateNumber(index);
    Entry(index).SetBankFlag(true);
}

void CTesselBulkDump::Reset()
{
    for (int i = 0; i < kEntryCount; ++i)
    {
        CSarnixTemplate fresh;
        fresh.SetTemplateNumber(i);
        fresh.SetBankFlag(true);
        Entry(i) = fresh;
    }
}

void CTesselBulkDump::SetEntry(const IBulkEntry* entry, int index)
{
    SetModified(true);
    // Every entry is a template; the copy goes through its dump.
    if (const auto* source = dynamic_cast<const CEditorTemplate*>(entry))
        Entry(index).Assign(*source);
    Place(index);
}

const IBulkEntry* CTesselBulkDump::GetEntry(int index) const
{
    return &m_entries[static_cast<std::size_t>(index)];
}

IBulkEntry* CTesselBulkDump::GetEntry(int index)
{
    return &Entry(index);
}

void CTesselBulkDump::ClearEntry(int index)
{
    // A cleared entry brings back nothing of the dump it held but what a
    // reset keeps, which it keeps whole.
    Entry(index).ResetToDefaults();
    Place(index);
    SetModified(true);
}

void CTesselBulkDump::SwapEntries(int a, int b)
{
    const CSarnixTemplate copy(Entry(a));
    SetEntry(&Entry(b), a);
    SetEntry(&copy, b);
}

bool CTesselBulkDump::LoadEntry(int index, const wxString& path, int* offset)
{
    const CBankEntryMessage found = CBankEntryMessage::Find(wxFileName(path), static_cast<std::uint64_t>(*offset),
                                                            CBankEntryShape::Of(Entry(index)));
    if (found.Next > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
        found.ReadInto(*this, index) != CBankEntryMessage::eRead::Read)
        return false;
    *offset = static_cast<int>(found.Next);
    return true;
}
