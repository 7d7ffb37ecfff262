#include "Common/model/EditorTemplate.h"

#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/PlacedControl.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/TemplateLocalData.h"
#include "Common/plugins/PluginData.h"
#include "Common/plugins/StringAbbreviator.h"

#include <wx/defs.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

namespace
{
bool IsFileNameChar(wxUniChar c)
{
    return c == ' ' || c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') ||
           (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

CEditorTemplate::~CEditorTemplate() = default;

bool CEditorTemplate::FromSysEx(const CSysExStream& data, int* pos)
{
    int first = 0;
    if (!pos)
        pos = &first;
    const int start = std::clamp(*pos, 0, data.GetLength());
    if (!ParseSysEx(data, pos))
        return false;

    // Kept from where the dump starts, so that it lines up with the rewrite.
    m_loadedDump = data.Tail(static_cast<std::size_t>(start));
    CSysExStream rewritten = BuildSysEx();
    const std::vector<unsigned char>& loaded = m_loadedDump.Bytes();
    // A byte that the stream's reader cleared as it came in was read as 0.
    m_mendedOnReading = m_loadedDump.HasClearedBytesBefore(static_cast<std::size_t>(std::max(*pos - start, 0)));
    if (rewritten.size() == loaded.size() && loaded.size() >= 2)
    {
        // A start or end byte inside the message would be saved and sent as
        // read: the model reads it as the byte it writes there instead, a
        // byte that it writes back as it is, never one of those.
        // Looked for byte by byte only when there is one: a load is often a
        // bank of 33.
        unsigned char high = 0;
        for (std::size_t i = 1; i + 1 < loaded.size(); ++i)
            high |= loaded[i];
        std::vector<std::size_t> stray;
        for (std::size_t i = 1; (high & 0x80) && i + 1 < loaded.size(); ++i)
        {
            if (loaded[i] & 0x80)
                stray.push_back(i);
        }
        std::vector<unsigned char> repaired;
        if (!stray.empty())
            repaired = loaded;
        constexpr int kReads = 4;
        for (int read = 0; read < kReads && !stray.empty(); ++read)
        {
            bool changed = false;
            for (const std::size_t i : stray)
            {
                const unsigned char byte = rewritten[i] & 0x80 ? 0 : rewritten[i];
                changed = changed || byte != repaired[i];
                repaired[i] = byte;
            }
            if (!changed)
                break;
            int repairedPos = 0;
            ParseSysEx(CSysExStream::FromRawBytes(repaired), &repairedPos);
            rewritten = BuildSysEx();
        }
        m_mendedOnReading = m_mendedOnReading || !stray.empty();
    }
    // Read otherwise than the file holds it: a save would not write the
    // file's bytes.
    if (m_mendedOnReading)
        SetSaved(false);

    // Bytes past the end of the rewritten dump were not reproduced at all.
    std::vector<unsigned char> mask = loaded;
    const std::size_t common = std::min(mask.size(), rewritten.size());
    for (std::size_t i = 0; i < common; ++i)
        mask[i] ^= rewritten[i];
    m_dataErrorMask = CSysExStream::FromRawBytes(std::move(mask));
    return true;
}

CSysExStream CEditorTemplate::GetDataErrors() const
{
    std::vector<unsigned char> errors = m_dataErrorMask.Bytes();
    const std::vector<CSysExStream::CClearedByte>& cleared = m_loadedDump.GetClearedBytes();
    if (cleared.empty())
        return CSysExStream::FromRawBytes(std::move(errors));

    // A cleared byte was read as 0, which can change what the bytes read with
    // it mean (a name ends at its first 0): the model then holds none of
    // them, for no bits of their own. At a cleared byte and at each byte
    // whose meaning one decides, the record is the byte as it came XOR the
    // byte saved, so that only what the save changes is recorded.
    const CSysExStream saved = ToSysEx();
    // The first byte cleared at or after index (they are in order of index).
    auto clearedFrom = [&cleared](std::size_t index) {
        return std::lower_bound(cleared.begin(), cleared.end(), index,
                                [](const CSysExStream::CClearedByte& c, std::size_t i) { return c.Index < i; });
    };
    auto cameAs = [&](std::size_t i) {
        const auto at = clearedFrom(i);
        return at != cleared.end() && at->Index == i ? at->Byte : m_loadedDump[i];
    };
    auto meansWithCleared = [&](std::size_t i) {
        const CDumpByteLayout layout = GetByteLayout(static_cast<int>(i));
        if (layout.MeaningTo <= layout.MeaningFrom)
            return false;
        const auto first = clearedFrom(static_cast<std::size_t>(std::max(layout.MeaningFrom, 0)));
        return first != cleared.end() && first->Index < static_cast<std::size_t>(layout.MeaningTo);
    };
    for (std::size_t i = 0; i < errors.size(); ++i)
    {
        const unsigned char came = cameAs(i);
        const bool clearedHere = came != m_loadedDump[i];
        if (!clearedHere && (errors[i] == 0 || !meansWithCleared(i)))
            continue;
        // A byte past the end of the save is not written at all.
        errors[i] = i < saved.size() ? static_cast<unsigned char>(came ^ saved[i]) : came;
    }
    return CSysExStream::FromRawBytes(std::move(errors));
}

CSysExStream CEditorTemplate::ToSysEx() const
{
    const CSysExStream own = BuildSysEx();
    CSysExStream out = own;
    const std::size_t size = out.size();
    const bool merge = size == m_loadedDump.size() && size == m_dataErrorMask.size();
    // The first and the last byte frame the message and are the model's.
    if (size < 2 || (!merge && (out[0] != CSysExStream::kStart || out[size - 1] != CSysExStream::kEnd)))
        return out;

    // Only a byte with unheld bits can differ from the model's own, and most
    // of a mask is zero: it is passed over eight bytes at a time, as long as
    // the model writes no start or end byte there either.
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const unsigned char* mask = m_dataErrorMask.data();
    // The bytes that decide what the last byte merged means, and whether
    // they are written otherwise than at load: a name's bytes come in a row.
    int meaningFrom = 0;
    int meaningTo = 0;
    bool meaningChanged = false;
    std::size_t i = 1;
    while (i + 1 < size)
    {
        uint64_t word = 0;
        uint64_t written = 0;
        if (i + sizeof word < size)
        {
            std::memcpy(&written, own.data() + i, sizeof written);
            if (merge)
                std::memcpy(&word, mask + i, sizeof word);
            if (word == 0 && (written & kHighBits) == 0)
            {
                i += sizeof word;
                continue;
            }
        }
        unsigned char byte = own[i];
        if (merge && mask[i] != 0)
        {
            const CDumpByteLayout layout = GetByteLayout(static_cast<int>(i));
            if (layout.MeaningFrom != meaningFrom || layout.MeaningTo != meaningTo)
            {
                meaningFrom = layout.MeaningFrom;
                meaningTo = layout.MeaningTo;
                meaningChanged = WrittenOtherwise(own, meaningFrom, meaningTo);
            }
            if (!meaningChanged)
                byte = MergedByte(byte, i, layout);
        }
        if (byte & 0x80)
            byte = 0;
        out.Put(i, byte);
        ++i;
    }
    return out;
}

unsigned char CEditorTemplate::MergedByte(unsigned char written, std::size_t i, const CDumpByteLayout& layout) const
{
    // The loaded byte with its mask applied is what the model wrote at load.
    // A byte still written that way was not edited and leaves as it was read.
    // In an edited byte the fields the edit changed leave as the model writes
    // them now, and every other unheld bit as it was read, as far as the byte
    // still reads back as the model writes it. A start or end byte leaves as
    // the model read it.
    const unsigned char loaded = m_loadedDump[i];
    const unsigned char unheld = m_dataErrorMask[i];
    if (loaded & 0x80)
        return written;
    const unsigned char changed = static_cast<unsigned char>(written ^ loaded ^ unheld);
    if (changed == 0)
        return loaded;
    unsigned char changedFields = 0;
    for (const uint8_t field : layout.Fields)
    {
        if (field & changed)
            changedFields |= field;
    }
    const unsigned char kept = static_cast<unsigned char>(unheld & ~changedFields);
    auto keeping = [&](unsigned bits) { return static_cast<unsigned char>((written & ~bits) | (loaded & bits)); };
    if (!layout.ReadsAlike || layout.ReadsAlike(keeping(kept), written))
        return keeping(kept);
    // Some kept bits would change what the byte means: as many of them as
    // still read alike.
    const unsigned differing = kept & (loaded ^ written);
    unsigned best = 0;
    for (unsigned bits = differing; bits != 0; bits = (bits - 1) & differing)
    {
        if (std::popcount(bits) > std::popcount(best) && layout.ReadsAlike(keeping(bits), written))
            best = bits;
    }
    return keeping(best);
}

bool CEditorTemplate::WrittenOtherwise(const CSysExStream& own, int from, int to) const
{
    for (int j = std::max(from, 0); j < to && static_cast<std::size_t>(j) < own.size(); ++j)
    {
        const std::size_t k = static_cast<std::size_t>(j);
        if (own[k] != (m_loadedDump[k] ^ m_dataErrorMask[k]))
            return true;
    }
    return false;
}

CDumpByteLayout CEditorTemplate::GetByteLayout(int) const
{
    return {};
}

bool CEditorTemplate::ResetKeepsByte(int) const
{
    return false;
}

bool CEditorTemplate::IsSameControl(const CBaseControlState& a, const CBaseControlState& b) const
{
    return a == b;
}

void CEditorTemplate::SetTemplateNumber(int number)
{
    GetHeader().SetTemplateNumber(number);
}

void CEditorTemplate::SetBankFlag(bool bank)
{
    GetHeader().SetBankFlag(bank);
}

wxString CEditorTemplate::GetFileName() const
{
    if (m_hasFile && !m_path.empty())
        return m_path;
    return GetNameAsFileName();
}

wxString CEditorTemplate::GetNameAsFileName() const
{
    wxString name = GetName();
    for (auto it = name.begin(); it != name.end(); ++it)
    {
        if (!IsFileNameChar(*it))
            *it = '_';
    }
    return name + ".syx";
}

void CEditorTemplate::SetFileName(const wxString& path)
{
    m_path = path;
}

CKeyboardZone* CEditorTemplate::GetKeyboardZone(int)
{
    return nullptr;
}

const CBaseControlState* CEditorTemplate::GetControl(int id) const
{
    return const_cast<CEditorTemplate*>(this)->GetControl(id);
}

const CTemplateLocalData* CEditorTemplate::GetLocals() const
{
    return const_cast<CEditorTemplate*>(this)->GetLocals();
}

const CKeyboardZone* CEditorTemplate::GetKeyboardZone(int index) const
{
    return const_cast<CEditorTemplate*>(this)->GetKeyboardZone(index);
}

void CEditorTemplate::ApplyPluginData(const CPluginData& plugin)
{
    CTemplateLocalData* locals = GetLocals();
    locals->SetName(plugin.EffectName);
    locals->SetMfrName(plugin.Vendor);
    SetSaved(false);
    m_hasFile = false;
    m_fileRecord.Forget();

    const int maxID = GetMaxControlID();
    int candidate = 0;
    int unmapped = 0;
    for (const CPluginData::Param& param : plugin.Params)
    {
        CBaseControlState imported;
        imported.AssignParam(param);
        m_importedControls.push_back(imported);

        while (candidate <= maxID && !IsIDAvailable(candidate))
            ++candidate;
        CBaseControlState* state = candidate <= maxID ? GetControl(candidate) : nullptr;
        if (state)
        {
            state->AssignParam(param);
            ++candidate;
        }
        else
        {
            ++unmapped;
        }
    }
    if (unmapped > 0)
        ReportUnmappedParameters(unmapped, static_cast<int>(plugin.Params.size()));
}

void CEditorTemplate::ReportUnmappedParameters(int unmapped, int total)
{
    GetEditorHost().ShowMessage(
        wxString::Format("Too many parameters - %d were not mapped out of a total of %d.\n\n"
                         "You can map the other parameters by right-clicking on a control and choosing "
                         "\"Imported Controls\".  The menu shows all the parameters from the plugin - "
                         "those which have been assigned to the template have a check mark next to them.",
                         unmapped, total),
        wxOK);
}

bool CEditorTemplate::ConvertFrom(const CEditorTemplate& source)
{
    IEditorHost& host = GetEditorHost();
    CTemplateLocalData* locals = GetLocals();
    const CTemplateLocalData* sourceLocals = source.GetLocals();
    locals->SetName(sourceLocals->GetName());
    locals->SetMfrName(sourceLocals->GetMfrName());

    if (host.HasKeyboardZones())
    {
        EnableZones(source.ZonesEnabled());
        for (int index = 0; index < 4; ++index)
        {
            const CKeyboardZone* zone = source.GetKeyboardZone(index);
            CKeyboardZone* target = GetKeyboardZone(index);
            if (zone && target)
                *target = *zone;
        }
    }

    ImportControls(source);

    // Each imported control is offered the next free ID; one the ID cannot
    // take stays only in the imported list, and the ID waits for the next.
    const int maxID = GetMaxControlID();
    int candidate = 0;
    for (const CBaseControlState& imported : m_importedControls)
    {
        while (candidate <= maxID && !IsIDAvailable(candidate))
            ++candidate;
        if (candidate > maxID)
            break;
        CBaseControlState* state = GetControl(candidate);
        if (!state)
            break;
        const CPlacedControl handle(candidate, state);
        if (host.CanTakeState(&handle, &imported))
        {
            *state = imported;
            ++candidate;
        }
    }
    return true;
}

bool CEditorTemplate::AddImportedControls(const CEditorTemplate& other)
{
    m_importedControls.insert(m_importedControls.end(), other.m_importedControls.begin(),
                              other.m_importedControls.end());
    return true;
}

bool CEditorTemplate::IsIDAvailable(int) const
{
    return true;
}

void CEditorTemplate::Validate()
{
    IEditorHost& host = GetEditorHost();
    bool clamped = false;
    bool stepping = false;
    for (int id = 0; id <= GetMaxControlID(); ++id)
    {
        CBaseControlState* state = GetControl(id);
        if (!state)
            continue;
        state->PotKind = host.IsContinuousID(id);
        // Before the clamp, whose rule depends on the action; the snapshot
        // value that follows a repaired action is part of that repair.
        stepping = state->FitActionToType() || stepping;
        clamped = state->ClampSnapshotValue() || clamped;
    }
    if (clamped)
    {
        host.ShowMessage("This template contained controls with settings outside their range.  "
                         "These settings have been clamped inside the range of the control.",
                         wxOK);
        SetSaved(false);
    }
    if (stepping)
    {
        host.ShowMessage("This template contained note controls set to step through their values.  "
                         "A note control cannot step: these controls have been set to normal buttons.",
                         wxOK);
        SetSaved(false);
    }
}

int CEditorTemplate::GetNextControlID(int id, bool forward) const
{
    const int maxID = GetMaxControlID();
    if (forward)
        return id < maxID ? id + 1 : 0;
    return id > 0 ? id - 1 : maxID;
}

void CEditorTemplate::Assign(const CEditorTemplate& other)
{
    if (&other == this)
        return;
    // A copy is one whole message, whatever a bank being written needs.
    IEditorHost& host = GetEditorHost();
    const bool singleMessage = host.IsSingleMessageBulkDump();
    host.SetSingleMessageBulkDump(false);
    int pos = 0;
    FromSysEx(other.ToSysEx(), &pos);
    host.SetSingleMessageBulkDump(singleMessage);

    m_history.clear();
    m_currentIndex = -1;
    m_savedIndex = -1;
    m_saved = false;
    m_hasFile = false;
    m_fileRecord.Forget();
}

bool CEditorTemplate::ImportControls(const CEditorTemplate& source)
{
    IEditorHost& host = GetEditorHost();
    const int maxLength = host.GetMaxControlNameLength();
    bool dropped = false;
    for (int id = 0; id <= source.GetMaxControlID(); ++id)
    {
        const CBaseControlState* state = source.GetControl(id);
        if (!state)
            break;
        if (state->GetControlType() == kControlTypeDisabled)
            continue;
        if (!host.IsControlTypeSupported(state->GetControlType()))
        {
            dropped = true;
            continue;
        }

        CBaseControlState copy = *state;
        const wxString name = state->GetName();
        const wxString shortName = host.GetAbbreviator().Abbreviate(name, maxLength, 1);
        copy.SetLongName(name);
        copy.SetName(shortName);
        AddAutoCompleteText(name);
        AddAutoCompleteText(shortName);
        if (std::find(m_importedControls.begin(), m_importedControls.end(), copy) == m_importedControls.end())
            m_importedControls.push_back(copy);
    }
    if (dropped)
    {
        host.ShowMessage("This template contains controls which will not work with this hardware.\n\n"
                         "These controls will not be loaded.",
                         wxOK);
    }
    return true;
}

void CEditorTemplate::Submit(std::unique_ptr<ICommand> command)
{
    command->Execute();

    const int last = static_cast<int>(m_history.size()) - 1;
    const bool droppedTail = m_currentIndex < last;
    // The saved point goes with the tail and can never be reached again.
    if (m_savedIndex > m_currentIndex)
        m_saved = false;
    m_history.resize(static_cast<std::size_t>(m_currentIndex + 1));

    m_history.push_back(std::move(command));
    m_currentIndex = static_cast<int>(m_history.size()) - 1;
    if (droppedTail)
        RefreshAfter(*m_history.back(), false);
    UpdateCommandUI();
}

void CEditorTemplate::RefreshAfter(ICommand& command, bool afterUndo)
{
    // The settings window and the picture show another template.
    if (!GetEditorHost().IsShownTemplate(this))
        return;
    if (!command.RefreshDialog(afterUndo))
        GetEditorHost().HideEditWindow();
}

void CEditorTemplate::Undo()
{
    if (!CanUndo())
        return;
    ICommand& command = *m_history[static_cast<std::size_t>(m_currentIndex)];
    command.UnExecute();
    --m_currentIndex;
    RefreshAfter(command, true);
    UpdateCommandUI();
    GetEditorHost().FocusMainWindow();
}

void CEditorTemplate::Redo()
{
    if (!CanRedo())
        return;
    ++m_currentIndex;
    ICommand& command = *m_history[static_cast<std::size_t>(m_currentIndex)];
    command.Execute();
    RefreshAfter(command, false);
    UpdateCommandUI();
    GetEditorHost().FocusMainWindow();
}

void CEditorTemplate::UpdateCommandUI()
{
    GetEditorHost().UpdateHistoryUI(*this);
}

wxString CEditorTemplate::GetUndoDescription() const
{
    if (!CanUndo())
        return "No command";
    return m_history[static_cast<std::size_t>(m_currentIndex)]->GetDescription();
}

wxString CEditorTemplate::GetRedoDescription() const
{
    if (!CanRedo())
        return "No command";
    return m_history[static_cast<std::size_t>(m_currentIndex + 1)]->GetDescription();
}

void CEditorTemplate::ClearHistory()
{
    const bool saved = IsSaved();
    m_history.clear();
    m_currentIndex = -1;
    m_savedIndex = -1;
    m_saved = saved;
}

bool CEditorTemplate::IsSaved() const
{
    return m_saved && m_savedIndex == m_currentIndex;
}

void CEditorTemplate::SetSaved(bool saved)
{
    m_savedIndex = m_currentIndex;
    m_saved = saved;
}

bool CEditorTemplate::HasControlState(const CBaseControlState& state) const
{
    for (int id = 0; id <= GetMaxControlID(); ++id)
    {
        if (!IsIDAvailable(id))
            continue;
        const CBaseControlState* placed = GetControl(id);
        if (placed && IsSameControl(*placed, state))
            return true;
    }
    return false;
}

void CEditorTemplate::ForgetLoadedData()
{
    m_loadedDump.Clear();
    m_dataErrorMask.Clear();
    m_mendedOnReading = false;
    m_importedControls.clear();
}

void CEditorTemplate::ResetToDefaults()
{
    SetDefaults();
    m_importedControls.clear();
    m_mendedOnReading = false;
    const CSysExStream rebuilt = BuildSysEx();
    const std::size_t size = rebuilt.size();
    if (size != m_loadedDump.size() || size != m_dataErrorMask.size())
    {
        ForgetLoadedData();
        return;
    }
    // Elsewhere the reset bytes are taken as read, without unheld bits.
    std::vector<unsigned char> loaded = m_loadedDump.Bytes();
    std::vector<unsigned char> mask = m_dataErrorMask.Bytes();
    for (std::size_t i = 0; i < size; ++i)
    {
        if (!ResetKeepsByte(static_cast<int>(i)))
        {
            loaded[i] = rebuilt[i];
            mask[i] = 0;
        }
    }
    m_loadedDump = CSysExStream::FromRawBytes(std::move(loaded));
    m_dataErrorMask = CSysExStream::FromRawBytes(std::move(mask));
}
