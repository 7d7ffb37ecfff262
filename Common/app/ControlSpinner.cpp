#include "Common/app/ControlSpinner.h"

#include "Common/app/EditorApp.h"
#include "Common/app/LCDFont.h"
#include "Common/app/Preferences.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/PlacedControl.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace
{
constexpr int kMinimumCells = 6;
constexpr int kSpacing = 1;

enum eView : int
{
    kViewType = 0,
    kViewName = 1,
    kViewChannel = 2,
    kViewAll = 3,
};
}

CControlSpinner::CControlSpinner(CPlacedControl* control, bool textField, int nameLength, int abbreviationMode,
                                 bool usePluginName)
    : m_control(control), m_textField(textField), m_nameLength(nameLength), m_cachedColour(*wxBLACK),
      m_abbreviationMode(abbreviationMode), m_usePluginName(usePluginName)
{
}

CControlSpinner::CControlSpinner(const CControlSpinner& other)
    : m_control(other.m_control), m_position(other.m_position), m_cacheSize(other.m_cacheSize),
      m_textField(other.m_textField), m_nameLength(other.m_nameLength), m_cachedColour(*wxBLACK),
      m_abbreviationMode(other.m_abbreviationMode), m_usePluginName(other.m_usePluginName)
{
    if (m_cacheSize.x > 0 && m_cacheSize.y > 0)
        m_cache.Create(m_cacheSize);
}

CControlSpinner& CControlSpinner::operator=(const CControlSpinner& other)
{
    m_control = other.m_control;
    m_position = other.m_position;
    m_cacheSize = other.m_cacheSize;
    m_textField = other.m_textField;
    m_nameLength = other.m_nameLength;
    m_abbreviationMode = other.m_abbreviationMode;
    m_usePluginName = other.m_usePluginName;
    return *this;
}

CControlSpinner::~CControlSpinner()
{
    if (m_memoryDC)
        m_memoryDC->SelectObject(wxNullBitmap);
}

void CControlSpinner::SetPosition(const wxPoint& point)
{
    m_position = point;
    int cells = m_nameLength == -1 ? GetEditorHost().GetDisplayNameLength() : m_nameLength + 2;
    cells = std::max(cells, kMinimumCells);
    const int cell = CLCDFont::GetCellSize().x;
    m_cacheSize = wxSize((cells + 1) * cell + 2, cell);
    if (m_memoryDC)
        m_memoryDC->SelectObject(wxNullBitmap);
    m_cache = wxBitmap();
    if (m_cacheSize.x > 0 && m_cacheSize.y > 0)
        m_cache.Create(m_cacheSize);
    m_redraw = true;
}

int CControlSpinner::GetTextOffset(const wxString& text) const
{
    if (m_textField)
        return 0;
    const int cell = CLCDFont::GetCellSize().x;
    const double length = static_cast<double>(text.length());
    int offset = static_cast<int>((cell + 1) * (2 + (1 - length) / 2));
    if (!text.empty() && text.Last() == '.')
        offset += 2;
    return offset;
}

wxString CControlSpinner::GetNameText() const
{
    const CBaseControlState* state = m_control ? m_control->GetState() : nullptr;
    if (!state)
        return wxEmptyString;
    const IEditorHost& host = GetEditorHost();
    wxString text = state->GetName();
    if (m_usePluginName && state->Param.Index != -1)
        text = state->Param.LongName;
    if (Preferences().AbbreviateNames == 1)
    {
        const int maxLength = m_nameLength >= 1 ? m_nameLength : host.GetDisplayNameLength();
        text = GetEditorHost().GetAbbreviator().Abbreviate(text, maxLength, m_abbreviationMode);
    }
    else
    {
        text = text.Left(static_cast<size_t>(std::max(host.GetDisplayNameLength(), 0)));
        text.Trim(true);
    }
    text.MakeUpper();
    if (state->GetControlType() == kControlTypeMMC && !host.CanNameMMCControls())
        text = GetMMCText();
    return text;
}

wxString CControlSpinner::GetTypeText() const
{
    const CBaseControlState* state = m_control ? m_control->GetState() : nullptr;
    if (!state)
        return wxEmptyString;
    switch (state->GetControlType())
    {
    case kControlTypeCC:
        return wxString::Format("CC%3.3d", static_cast<int>(state->GetMIDIControllerLSBNum()));
    case kControlTypeNRPN:
        return "NRPN";
    case kControlTypeRPN:
        return "RPN";
    case kControlTypeSysEx:
        return "SYSEX";
    case kControlTypeMMC:
        return wxString::Format("MM%3.3d", state->GetMIDIChannelOrMMCDeviceNum());
    case kControlTypeNoteOnOff:
    case kControlTypeNoteOnOffAlt:
        return GetNoteName(state->GetMIDIControllerLSBNum());
    case kControlTypeProgramChange:
        return wxString::Format("PC%3.3d", state->GetOffValue());
    case kControlTypePitchBend:
        return "PITCH";
    case kControlTypeDrumNote:
        return "DRUM";
    case kControlTypeAftertouch:
        return "A.TCH";
    default:
        return "AARGH";
    }
}

wxString CControlSpinner::GetChannelText() const
{
    const CBaseControlState* state = m_control ? m_control->GetState() : nullptr;
    if (!state)
        return wxEmptyString;
    const eMIDIControlType type = state->GetControlType();
    if (type == kControlTypeMMC || type == kControlTypeSysEx)
        return "-";
    return wxString::Format("CH:%2.2d", state->GetMIDIChannelOrMMCDeviceNum());
}

wxString CControlSpinner::GetMMCText() const
{
    static const char* const kCommands[] = {
        "STOP", "PLAY", "DPLAY", "FFW", "REW", "REC", "REC-X", "REC-P", "PAUSE", "EJECT", "CHASE", "E-RST", "RESET",
    };
    const CBaseControlState* state = m_control ? m_control->GetState() : nullptr;
    if (!state)
        return wxEmptyString;
    const int command = state->GetMMCControlType();
    if (command < 1 || command > static_cast<int>(std::size(kCommands)))
        return wxEmptyString;
    return kCommands[command - 1];
}

void CControlSpinner::Draw(wxDC& dc, const wxPoint& origin, const wxColour& colour)
{
    const CBaseControlState* state = m_control ? m_control->GetState() : nullptr;
    if (!state || state->GetControlType() == kControlTypeDisabled)
        return;
    int view = wxGetApp().GetViewType();
    if (m_textField && view == kViewAll)
        view = kViewName;
    const wxPoint at = origin + m_position;
    if (view == kViewAll)
    {
        const int lineHeight = CLCDFont::GetCellSize().y + 2;
        const wxString lines[] = {GetNameText(), GetTypeText(), GetChannelText()};
        for (int i = 0; i < 3; ++i)
        {
            CLCDFont::DrawString(dc, lines[i], wxPoint(at.x + GetTextOffset(lines[i]), at.y + i * lineHeight),
                                 kSpacing, colour);
        }
        return;
    }
    wxString line;
    if (view == kViewType)
        line = GetTypeText();
    else if (view == kViewName)
        line = GetNameText();
    else if (view == kViewChannel)
        line = GetChannelText();
    DrawCached(dc, wxPoint(at.x + GetTextOffset(line), at.y), line, colour);
}

void CControlSpinner::DrawCached(wxDC& dc, const wxPoint& at, const wxString& line, const wxColour& colour)
{
    if (!m_cache.IsOk())
        return;
    if (!m_memoryDC)
        m_memoryDC = std::make_unique<wxMemoryDC>();
    if (line != m_cachedText || colour != m_cachedColour || m_redraw)
    {
        m_redraw = false;
        m_cachedText = line;
        m_cachedColour = colour;
        m_memoryDC->SelectObject(m_cache);
        // The cache keeps what lay under the line, so that copying it back
        // needs no mask.
        m_memoryDC->Blit(wxPoint(0, 0), m_cacheSize, &dc, at);
        CLCDFont::DrawString(*m_memoryDC, line, wxPoint(0, 0), kSpacing, colour);
    }
    else if (!m_memoryDC->GetSelectedBitmap().IsOk())
    {
        m_memoryDC->SelectObject(m_cache);
    }
    dc.Blit(at, m_cacheSize, m_memoryDC.get(), wxPoint(0, 0));
}
