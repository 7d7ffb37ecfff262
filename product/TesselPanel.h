#pragma once

#include "Common/app/DevicePanel.h"

#include <wx/string.h>

// The Tessel's device panel: its 78 control buttons, the transfer lights,
// the zones switch, the keyboard and the zone texts, placed by TesselLayout.
// Controls 78 to 85 have no button.
class CTesselPanel : public CDevicePanel
{
public:
    static constexpr int kButtonCount = 78;

    CTesselPanel();
    ~CTesselPanel() override;

    // Clears the selection, hides the settings window and rebuilds every
    // button bound to the template's controls.
    void SetTemplate(CEditorTemplate* editorTemplate) override;
    CEditorTemplate* GetTemplate() override { return m_template; }
    virtual void BuildControls();

protected:
    // Rows of eight controls with consecutive IDs.
    void AddButtonRow(int firstID, int x, int y, const wxString& stem);
    void AddKnobRow(int firstID, int x, int y, const wxString& stem);
    void AddSliderRow(int firstID, int x, int y);
    void AddDrumPadRow(int firstID, int x, int y);

private:
    void AddRow(int firstID, int x, int y, int kind, const wxString& nameFormat, const wxString& stem);
    void AddControl(int id, const wxPoint& position, int kind, const wxString& name, const wxPoint& labelOffset,
                    const wxColour& frameColour, bool textField, int nameLength, int textLength);

    CEditorTemplate* m_template = nullptr;
};
