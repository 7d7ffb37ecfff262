#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class CPlacedControl;
class wxDC;
class wxMemoryDC;

// The small LCD-style text under a control on the device panel: the
// control's name, its message type and its MIDI channel, in the panel's
// bitmap font. Which lines show follows the view type; a one-line view is
// drawn through a cached bitmap that keeps the background it was drawn on.
class CControlSpinner
{
public:
    // textField: one line, the name, never centred. nameLength -1 means
    // the product's display name length.
    CControlSpinner(CPlacedControl* control, bool textField, int nameLength, int abbreviationMode,
                    bool usePluginName);
    // The settings are copied; the cache starts afresh.
    CControlSpinner(const CControlSpinner& other);
    // The settings are copied; the cache stays as it was.
    CControlSpinner& operator=(const CControlSpinner& other);
    ~CControlSpinner();

    // Also sizes the cache to the longest line the label can show.
    void SetPosition(const wxPoint& point);
    const wxPoint& GetPosition() const { return m_position; }
    const wxSize& GetCacheSize() const { return m_cacheSize; }

    // How far right of the position a line starts, so that lines of any
    // length share one centre.
    int GetTextOffset(const wxString& text) const;
    wxString GetNameText() const;
    wxString GetTypeText() const;
    wxString GetChannelText() const;
    wxString GetMMCText() const;

    void Draw(wxDC& dc, const wxPoint& origin, const wxColour& colour);

    // The cache is redrawn at the next Draw whatever it holds.
    void SetRedraw() { m_redraw = true; }
    bool NeedsRedraw() const { return m_redraw; }

    CPlacedControl* GetControl() const { return m_control; }
    void SetControl(CPlacedControl* control) { m_control = control; }
    bool IsTextField() const { return m_textField; }
    int GetNameLength() const { return m_nameLength; }

private:
    void DrawCached(wxDC& dc, const wxPoint& at, const wxString& line, const wxColour& colour);

    CPlacedControl* m_control;
    wxPoint m_position;
    wxSize m_cacheSize;
    bool m_textField;
    int m_nameLength;
    wxString m_cachedText;
    wxColour m_cachedColour;
    // Made when the cache is first drawn.
    std::unique_ptr<wxMemoryDC> m_memoryDC;
    wxBitmap m_cache;
    bool m_redraw = true;
    int m_abbreviationMode;
    bool m_usePluginName;
};
