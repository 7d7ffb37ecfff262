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
    const CSysExStream rewritten = BuildSysEx();
    // Bytes past the end of the rewritten dump were not reproduced at all.
    const std::vector<unsigned char>& loaded = m_loadedDump.Bytes();
    std::vector<unsigned char> mask = loaded;
    const std::size_t common = std::min(mask.size(), rewritten.size());
    for (std::size_t i = 0; i < common; ++i)
        mask[i] ^= rewritten[i];
    m_dataErrorMask = CSysExStream::FromRawBytes(std::move(mask));
    return true;
}

CSysExStream CEditorTemplate::ToSysEx() const
{
    CSysExStream out = BuildSysEx();
    if (out.size() != m_loadedDump.size() || out.size() != m_dataErrorMask.size())
        return out;

    // Only a byte with unheld bits can differ from the model's own, and most
    // of a mask is zero: it is passed over eight bytes at a time.
    const unsigned char* mask = m_dataErrorMask.data();
    std::size_t i = 0;
    while (i < out.size())
    {
        uint64_t word = 0;
        if (i + sizeof word <= out.size() && (std::memcpy(&word, mask + i, sizeof word), word == 0))
        {
            i += sizeof word;
            continue;
        }
        if (mask[i] != 0)
            out.Put(i, MergedByte(out[i], i));
        ++i;
    }
    return out;
}

unsigned char CEditorTemplate::MergedByte(unsigned char written, std::size_t i) const
{
    // The loaded byte with its mask applied is what the model wrote at load.
    // A byte still written that way was not edited and leaves as it was read.
    // In an edited byte the fields the edit changed leave as the model writes
    // them now, and every other unheld bit as it was read (but bit 7, which
    // no byte inside a message may carry).
    const unsigned char loaded = m_loadedDump[i];
    const unsigned char unheld = m_dataErrorMask[i];
    const unsigned char changed = static_cast<unsigned char>(written ^ loaded ^ unheld);
    if (changed == 0)
        return loaded;
    unsigned char changedFields = 0;
    for (const uint8_t field : GetFieldsOfByte(static_cast<int>(i)))
    {
        if (field & changed)
            changedFields |= field;
    }
    const unsigned char kept = static_cast<unsigned char>(unheld & ~changedFields & 0x7F);
    return static_cast<unsigned char>((written & ~kept) | (loaded & kept));
}

std::span<const uint8_t> CEditorTemplate::GetFieldsOfByte(int) const
{
    return kWholeByte;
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
        const bool fitted = state->FitActionToType();
        const bool changed = state->ClampSnapshotValue();
        stepping = stepping || fitted;
        clamped = clamped || (changed && !fitted);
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
    IEditorHost& host = GetEditorHost();
    host.UpdateHistoryUI(CanUndo(), CanRedo());
    host.RequestRedraw();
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
        if (placed && *placed == state)
            return true;
    }
    return false;
}

void CEditorTemplate::ForgetLoadedData()
{
    m_loadedDump.Clear();
    m_dataErrorMask.Clear();
    m_importedControls.clear();
}

void CEditorTemplate::ResetToDefaults()
{
    SetDefaults();
    ForgetLoadedData();
}
