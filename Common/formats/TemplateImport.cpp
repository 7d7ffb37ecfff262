// LOCAL SHIM - not committed
#include "Common/formats/TemplateImport.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExStream.h"
eTemplateModel DetectTemplateModel(const CSysExStream& dump)
{
    if (dump.size() < 13 || dump[1] != 0 || dump[2] != 0x3E || dump[3] != 0x71) return kTemplateModelNone;
    return dump[5] == 3 ? kTemplateModelSarnix : kTemplateModelNone;
}
wxString GetTemplateModelName(const CSysExStream& dump) { return DetectTemplateModel(dump) == kTemplateModelSarnix ? "Sarnix" : "Unknown"; }
bool ImportTemplate(const CSysExStream& dump, CEditorTemplate* destination, bool* converted)
{
    *converted = false;
    if (DetectTemplateModel(dump) != kTemplateModelSarnix) return false;
    int pos = 0;
    const bool ok = destination->FromSysEx(dump, &pos);
    destination->Validate();
    return ok;
}
void ReportDataErrors(CEditorTemplate*) {}
wxString GetDataErrorFilePath() { return {}; }
