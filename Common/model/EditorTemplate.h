#pragma once

#include "Common/model/BaseControlState.h"
#include "Common/model/Command.h"
#include "Common/model/DumpByteLayout.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateFileRecord.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CKeyboardZone;
class CPluginData;
class CSysExHeader;
class CTemplateGroupData;
class CTemplateLocalData;

// One open template: the document that every device model's template class
// completes. It owns the undo history of every edit made to it, keeps the
// bytes it was read from with the mask of the bits its model could not
// reproduce (so that saving and sending write them back untouched), and
// holds the controls imported from other templates or a plug-in.
class CEditorTemplate : public IBulkEntry
{
public:
    CEditorTemplate() = default;
    ~CEditorTemplate() override;
    // Model classes copy through Assign, that is through their dump.
    CEditorTemplate(const CEditorTemplate&) = delete;
    CEditorTemplate& operator=(const CEditorTemplate&) = delete;

    // Reads a dump with ParseSysEx and keeps it with its data-error mask.
    // On failure the kept bytes and mask are those of the previous read.
    // A byte with bit 7 set inside the message is read as the model writes
    // it back, since no message may carry it, and a byte that the stream's
    // reader cleared as it came in is read as 0; either way the template is
    // then marked modified.
    bool FromSysEx(const CSysExStream& data, int* pos) override;
    // The model's dump with every bit that did not survive the last read
    // put back, except the bits of fields that have been edited since and
    // of bytes whose meaning has changed. Always a well-formed message.
    CSysExStream ToSysEx() const override;

    wxString GetName() const override = 0;
    void SetName(const wxString& name) override = 0;
    void SetTemplateNumber(int number) override;
    void SetBankFlag(bool bank) override;
    // The path when the template has a file; otherwise its name made safe
    // for a file name, with ".syx".
    wxString GetFileName() const override;
    // The name made safe for a file name, with ".syx".
    wxString GetNameAsFileName() const;
    void SetFileName(const wxString& path) override;
    int GetLength() const override = 0;
    void SetDefaults() override = 0;
    const CSysExHeader& GetHeader() const override = 0;

    virtual bool ZonesEnabled() const = 0;
    virtual void EnableZones(bool enable) = 0;
    // Zone 0 to 3 of a model with keyboard zones; null otherwise.
    virtual CKeyboardZone* GetKeyboardZone(int index);
    virtual CTemplateLocalData* GetLocals() = 0;
    virtual CTemplateGroupData* GetGroups() = 0;
    virtual CSysExHeader& GetHeader() = 0;
    // Names the controls after a plug-in's parameters, from ID 0 upward;
    // every parameter is also listed as an imported control.
    virtual void ApplyPluginData(const CPluginData& plugin);
    // Takes over what this model can hold of a template of another model:
    // the names, the zones and every control of a supported type.
    virtual bool ConvertFrom(const CEditorTemplate& source);
    // Appends copies of the other's imported controls.
    virtual bool AddImportedControls(const CEditorTemplate& other);
    virtual int GetMaxControlID() const = 0;
    virtual bool IsIDAvailable(int id) const;
    // Puts every control's pot kind in line with its ID, a note control's
    // step action back to normal and its snapshot value inside its range.
    // Models run their repair after it.
    virtual void Validate();
    // The state of a control ID; null when there is none.
    virtual CBaseControlState* GetControl(int id) = 0;
    // The next ID, wrapping at either end.
    virtual int GetNextControlID(int id, bool forward) const;
    // Becomes a copy of another template of the same model, through its
    // dump, with an empty history, modified and without a file.
    virtual void Assign(const CEditorTemplate& other);
    // The model's reader and writer.
    virtual bool ParseSysEx(const CSysExStream& data, int* pos) = 0;
    virtual CSysExStream BuildSysEx() const = 0;
    // How the model writes one byte of its dump. Unless the model says
    // otherwise, a byte is one field that means the same whatever else the
    // dump holds.
    virtual CDumpByteLayout GetByteLayout(int offset) const;
    // The bytes of the dump that SetDefaults leaves as they are.
    virtual bool ResetKeepsByte(int offset) const;
    // The two states make the same control as this model's dump holds it.
    // Unless the model says otherwise, they are equal.
    virtual bool IsSameControl(const CBaseControlState& a, const CBaseControlState& b) const;
    // Copies the source's enabled controls of a supported type into the
    // imported controls, named to fit this device.
    virtual bool ImportControls(const CEditorTemplate& source);

    // Read-only views of the model's parts, for a template that is only
    // read (the source of a conversion).
    const CBaseControlState* GetControl(int id) const;
    const CTemplateLocalData* GetLocals() const;
    const CKeyboardZone* GetKeyboardZone(int index) const;

    // The undo history. Submit executes the command, drops the redo tail
    // and keeps the command.
    void Submit(std::unique_ptr<ICommand> command);
    // Each does nothing when there is nothing to undo or redo.
    void Undo();
    void Redo();
    bool CanUndo() const { return m_currentIndex >= 0; }
    bool CanRedo() const { return m_currentIndex < static_cast<int>(m_history.size()) - 1; }
    // The Edit menu, title, Template menu and picture follow the history
    // (those that show this template).
    void UpdateCommandUI();
    // "No command" when there is nothing to undo or redo.
    wxString GetUndoDescription() const;
    wxString GetRedoDescription() const;
    // Empties the history; a template that was saved stays saved, a
    // modified one stays modified.
    void ClearHistory();
    int GetHistorySize() const { return static_cast<int>(m_history.size()); }

    // Saved: nothing changed since the last SetSaved(true). Undoing back to
    // that point makes the template unmodified again; SetSaved(false) marks
    // it modified until the next save.
    bool IsSaved() const;
    void SetSaved(bool saved);

    bool HasFile() const { return m_hasFile; }
    void SetHasFile(bool hasFile) { m_hasFile = hasFile; }
    // What the template's file held when it was last read or written.
    CTemplateFileRecord& GetFileRecord() { return m_fileRecord; }
    const wxString& GetPath() const { return m_path; }

    // Some available ID holds the same control as this state.
    bool HasControlState(const CBaseControlState& state) const;

    // Controls taken from another template or a plug-in; the model numbers
    // them after its own IDs.
    std::vector<CBaseControlState>& GetImportedControls() { return m_importedControls; }
    const std::vector<CBaseControlState>& GetImportedControls() const { return m_importedControls; }

    // The bytes of the last read, and per byte the bits that the model did
    // not reproduce.
    const CSysExStream& GetLoadedDump() const { return m_loadedDump; }
    const CSysExStream& GetDataErrorMask() const { return m_dataErrorMask; }
    // What the data-error file holds: per byte of the last read, the bits
    // that did not come back as they came in. That is the mask, except at a
    // byte the stream's reader cleared and at the bytes whose meaning it
    // decides (the rest of a name it ends): there it is the byte as it came
    // XOR the byte a save writes, so that those bytes count only where the
    // save changes them.
    CSysExStream GetDataErrors() const;
    // The last read took some byte otherwise than it came in (cleared by the
    // stream's reader, or a start or end byte inside the message), so that
    // the template saves otherwise than it was read.
    bool WasMendedOnReading() const override { return m_mendedOnReading; }
    // Forgets the bytes of the last read with their mask, and the imported
    // controls: the template then writes only what its model holds.
    void ForgetLoadedData();
    // Factory values with nothing of an earlier read left to merge back,
    // but in the bytes the reset keeps, which are written as they were read.
    void ResetToDefaults();

protected:
    // The message about parameters that found no control.
    static void ReportUnmappedParameters(int unmapped, int total);

    wxString m_path;

private:
    void RefreshAfter(ICommand& command, bool afterUndo);
    // What ToSysEx writes for byte i of the dump, whose mask is not zero and
    // whose meaning has not changed, which the model writes as written.
    unsigned char MergedByte(unsigned char written, std::size_t i, const CDumpByteLayout& layout) const;
    // Some byte from..to of the dump is written as own, otherwise than at
    // load.
    bool WrittenOtherwise(const CSysExStream& own, int from, int to) const;

    std::vector<CBaseControlState> m_importedControls;
    std::vector<std::unique_ptr<ICommand>> m_history;
    int m_currentIndex = -1;
    int m_savedIndex = -1;
    bool m_saved = true;
    bool m_hasFile = false;
    CTemplateFileRecord m_fileRecord;
    CSysExStream m_loadedDump;
    CSysExStream m_dataErrorMask;
    bool m_mendedOnReading = false;
};
