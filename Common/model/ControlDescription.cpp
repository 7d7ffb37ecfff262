#include "Common/model/ControlDescription.h"

wxString FormatControlDescription(const CControlDescription& d)
{
    wxString text = d.Name.empty() ? wxString("Unnamed\n") : d.Name + "\n";
    text += "-------------------------\n";
    text += d.Type + "\n";
    for (const wxString* line : {&d.Channel, &d.Detail1, &d.Detail2, &d.High, &d.Low})
    {
        if (!line->empty())
            text += *line + "\n";
    }
    text.RemoveLast();
    return text;
}
