#include "Common/formats/TemplateImport.h"

#include "Common/formats/TemplateFactory.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
// Folders of the user's state are private to the user.
constexpr int kStateFolderPermissions = 0700;

// Reads a dump of the product's own model; the destination is touched only
// once a scratch template of the same class has read the dump.
bool ReadOwnModel(const CSysExStream& dump, CEditorTemplate& destination)
{
    const std::unique_ptr<CEditorTemplate> scratch(GetEditorHost().CreateTemplate());
    int pos = 0;
    if (scratch && !scratch->FromSysEx(dump, &pos))
        return false;
    pos = 0;
    if (!destination.FromSysEx(dump, &pos))
        return false;
    ReportDataErrors(&destination);
    destination.Validate();
    return true;
}

// The template as its own dump holds it, as a save and a reopen leave it, so
// that what the repair then clamps stays clamped and a saved conversion
// opens again unchanged. The controls keep their long names, which no dump
// carries.
void SettleThroughOwnDump(CEditorTemplate& templ)
{
    std::vector<wxString> longNames;
    for (int id = 0; id <= templ.GetMaxControlID(); ++id)
    {
        const CBaseControlState* state = templ.GetControl(id);
        longNames.push_back(state ? state->LongName : wxString());
    }
    int pos = 0;
    templ.ParseSysEx(templ.BuildSysEx(), &pos);
    for (int id = 0; id <= templ.GetMaxControlID(); ++id)
    {
        if (CBaseControlState* state = templ.GetControl(id))
            state->SetLongName(longNames[static_cast<std::size_t>(id)]);
    }
}

// Reads a dump of an older model into a template of that model and converts
// it into the destination, which starts again from its factory values.
bool ConvertOlderModel(const CSysExStream& dump, eTemplateModel model, CEditorTemplate& destination)
{
    const std::unique_ptr<CEditorTemplate> source = CreateTemplateOfModel(model);
    int pos = 0;
    if (!source || !source->FromSysEx(dump, &pos))
        return false;
    // The bits the editor could not take are those of the dump as its own
    // model read it; the destination reads no dump.
    ReportDataErrors(source.get());

    // The destination keeps its file; nothing of an earlier dump remains but
    // what a reset keeps.
    const wxString path = destination.GetPath();
    const bool hasFile = destination.HasFile();
    destination.ResetToDefaults();
    destination.SetFileName(path);
    destination.SetHasFile(hasFile);

    destination.ConvertFrom(*source);
    SettleThroughOwnDump(destination);
    destination.Validate();
    return true;
}
} // namespace

eTemplateModel DetectTemplateModel(const CSysExStream& dump)
{
    // Too short to hold a header: no model at all.
    if (dump.GetLength() < CSysExHeader::kLength)
        return kTemplateModelNone;
    CSysExHeader header(CSysExHeader::kModelKalvo);
    int pos = 0;
    header.FromSysEx(dump, &pos);
    if (!header.HasMakerID())
        return kTemplateModelNone;
    const eTemplateModel model = header.GetTemplateModel();
    if (model != kTemplateModelKalvo)
        return model;
    return dump.GetLength() == kPavrekDumpLength ? kTemplateModelPavrek : kTemplateModelKalvo;
}

wxString GetTemplateModelName(const CSysExStream& dump)
{
    switch (DetectTemplateModel(dump))
    {
    case kTemplateModelKalvo:
        return "Kalvo";
    case kTemplateModelQuenlo:
        return "Quenlo";
    case kTemplateModelSarnix:
        return "Sarnix";
    case kTemplateModelPavrek:
        return "Pavrek";
    case kTemplateModelMirozan:
        return "Mirozan";
    default:
        return "Unknown";
    }
}

bool ImportTemplate(const CSysExStream& dump, CEditorTemplate* destination, bool* converted)
{
    bool convertedHere = false;
    if (!converted)
        converted = &convertedHere;
    *converted = true;
    if (!destination)
        return false;

    const eTemplateModel model = DetectTemplateModel(dump);
    if (model == GetEditorHost().GetTemplateModel())
    {
        *converted = false;
        return ReadOwnModel(dump, *destination);
    }
    if (model == kTemplateModelNone)
        return false;
    return ConvertOlderModel(dump, model, *destination);
}

wxString GetDataErrorFilePath()
{
    wxString stateFolder;
    // A relative XDG_STATE_HOME is invalid and must be ignored, as other desktop programs do.
    if (!wxGetEnv("XDG_STATE_HOME", &stateFolder) || !wxIsAbsolutePath(stateFolder))
        stateFolder = wxGetHomeDir() + "/.local/state";
    const wxString editorName = GetEditorHost().GetEditorName();
    return wxFileName(stateFolder + "/" + editorName, editorName + "SyxDiff.bin").GetFullPath();
}

void ReportDataErrors(CEditorTemplate* editorTemplate)
{
    if (!editorTemplate)
        return;
    const CSysExStream errors = editorTemplate->GetDataErrors();
    if (!errors.HasNonZeroByte())
        return;

    const wxFileName file(GetDataErrorFilePath());
    {
        wxLogNull quiet;
        if (!wxFileName::DirExists(file.GetPath()) &&
            !wxFileName::Mkdir(file.GetPath(), kStateFolderPermissions, wxPATH_MKDIR_FULL))
            return;
    }
    if (!errors.WriteToFile(file, false))
        return;

    IEditorHost& host = GetEditorHost();
    if (!host.ShouldSendDataErrors())
        return;
    host.SendErrorReport(
        "This template contains settings which cannot be processed properly.\n\n"
        "These settings will not be modified, so you can send this template back\nto your " +
            host.GetProductName() +
            " without corrupting it.\n\n"
            "To avoid seeing this message again, uncheck \"Send template data errors to Brelmark\"\n"
            "in the preferences dialog.",
        file.GetFullPath(), "Data Error");
}
