#pragma once

#include "Common/model/TemplateModel.h"

#include <wx/string.h>

class CEditorTemplate;
class CSysExStream;

// The device model of a dump, from its header and its length.
eTemplateModel DetectTemplateModel(const CSysExStream& dump);
// "Kalvo", "Quenlo", "Sarnix", "Pavrek", "Mirozan" or "Unknown".
wxString GetTemplateModelName(const CSysExStream& dump);

// Loads a dump into the destination, a template of the product's model: a
// dump of that model is read directly, one of an older model is read into a
// template of its own model and converted (*converted tells which). The
// destination changes only when the dump is read; it is then repaired, and
// the data errors of the dump are reported.
bool ImportTemplate(const CSysExStream& dump, CEditorTemplate* destination, bool* converted);

// Writes the template's data errors (the bits of its last read that did not
// come back as they came in) to the data-error file when there are any, and
// offers to mail it when the user allows.
void ReportDataErrors(CEditorTemplate* editorTemplate);

// The data-error file: "<editor name>SyxDiff.bin" in the editor's folder of
// the user's state folder ($XDG_STATE_HOME, by default ~/.local/state).
wxString GetDataErrorFilePath();
