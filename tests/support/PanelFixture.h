#pragma once

#include "tests/support/AppFixture.h"
#include "tests/support/WxPrinters.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <filesystem>
#include <string>

class CDevicePanel;
class CEditorTemplate;
class CPanelCanvas;

// The editor started with a template open on the device panel, and the
// mouse, the keys and paints sent to the panel's canvas as toolkit events.
class PanelFixture : public AppFixture
{
protected:
    // Starts the editor (with these virtual MIDI devices) and opens a
    // factory template with this name.
    void StartWithTemplate(const std::vector<std::string>& devices = {}, const std::string& name = "Panel");
    // Opens another factory template, which becomes current.
    void OpenTemplate(const std::string& name);

    CDevicePanel& Panel();
    CEditorTemplate& Template();
    // The window that takes the panel's mouse and keys.
    CPanelCanvas& Canvas();

    // Mouse events at a point of the canvas, with or without
    // the command key.
    void Mouse(wxEventType type, const wxPoint& point, bool command = false);
    void Move(const wxPoint& point) { Mouse(wxEVT_MOTION, point); }
    void Click(const wxPoint& point, bool command = false);
    void DoubleClick(const wxPoint& point);
    // Presses at from, moves to to in a few steps and releases there.
    void Drag(const wxPoint& from, const wxPoint& to, bool commandAtPress = false, bool commandAtRelease = false);
    void Key(int code, bool shift = false);

    // The centre of a control's button.
    wxPoint Centre(int id);
    // The selected IDs in selection order.
    std::vector<int> SelectedIDs();

    // Paints the window now and returns what it shows: its back buffer.
    wxImage PaintAndCapture();
    // Where a test may leave a picture for people to look at: the folder
    // TESSEL_TEST_OUTPUT names, or else one that goes with the test.
    std::filesystem::path OutputFolder() const;
};
