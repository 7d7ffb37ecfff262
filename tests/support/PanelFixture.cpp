#include "tests/support/PanelFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/model/EditorTemplate.h"
#include "tests/support/SarnixDumpBytes.h"

#include <wx/utils.h>

#include <cstdlib>

namespace
{
SysExBytes::Bytes FactoryDumpNamed(const std::string& name)
{
    SysExBytes::Bytes dump = SarnixDumpBytes::FactoryDump();
    for (std::size_t i = 0; i < 35; ++i)
        dump[SarnixDumpBytes::kSettings + i] = i < name.size() ? static_cast<unsigned char>(name[i]) : ' ';
    return dump;
}
}

void PanelFixture::StartWithTemplate(const std::vector<std::string>& devices, const std::string& name)
{
    StartEditor(devices);
    OpenTemplate(name);
}

void PanelFixture::OpenTemplate(const std::string& name)
{
    const auto path = WriteFile(name + ".syx", FactoryDumpNamed(name));
    MainWindow()->OpenTemplate(path.string(), true);
    ASSERT_NE(MainWindow()->GetCurrentTemplate(), nullptr);
}

CDevicePanel& PanelFixture::Panel()
{
    return *MainWindow()->GetDevicePanel();
}

CEditorTemplate& PanelFixture::Template()
{
    return *MainWindow()->GetCurrentTemplate();
}

CPanelCanvas& PanelFixture::Canvas()
{
    return *MainWindow()->GetPanelCanvas();
}

void PanelFixture::Mouse(wxEventType type, const wxPoint& point, bool command)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetControlDown(command);
    event.SetEventObject(&Canvas());
    // The real pointer goes there too, so that the idle pass's look at the
    // mouse sees it inside the window.
    Canvas().WarpPointer(point.x, point.y);
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
        event.SetLeftDown(true);
    Canvas().ProcessWindowEvent(event);
}

void PanelFixture::Click(const wxPoint& point, bool command)
{
    Move(point);
    Mouse(wxEVT_LEFT_DOWN, point, command);
    Mouse(wxEVT_LEFT_UP, point, command);
}

void PanelFixture::DoubleClick(const wxPoint& point)
{
    // The toolkit's order: press, release, double click, release.
    Click(point);
    Mouse(wxEVT_LEFT_DCLICK, point);
    Mouse(wxEVT_LEFT_UP, point);
}

void PanelFixture::Drag(const wxPoint& from, const wxPoint& to, bool commandAtPress, bool commandAtRelease)
{
    Move(from);
    Mouse(wxEVT_LEFT_DOWN, from, commandAtPress);
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
    {
        const wxPoint step(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(step);
        event.SetLeftDown(true);
        event.SetEventObject(&Canvas());
        Canvas().ProcessWindowEvent(event);
    }
    Mouse(wxEVT_LEFT_UP, to, commandAtRelease);
}

void PanelFixture::Key(int code, bool shift)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetShiftDown(shift);
    event.SetEventObject(&Canvas());
    Canvas().ProcessWindowEvent(event);
}

wxPoint PanelFixture::Centre(int id)
{
    return Panel().GetControlCentre(id);
}

std::vector<int> PanelFixture::SelectedIDs()
{
    std::vector<int> ids;
    for (const auto& control : Panel().GetSelection().Controls())
        ids.push_back(control->GetID());
    return ids;
}

wxImage PanelFixture::PaintAndCapture()
{
    CPanelCanvas& canvas = Canvas();
    // The canvas's own paint, when the toolkit can do it at once...
    canvas.Refresh(false);
    canvas.Update();
    // ... and the buffer brought up to date here in any case: waiting for a
    // late paint would run idle passes, whose look at the real pointer can
    // undo what a test just did with synthetic mouse events.
    canvas.RenderBackBuffer();
    return canvas.GetBackBuffer().ConvertToImage();
}

std::filesystem::path PanelFixture::OutputFolder() const
{
    // Kept only where a person asks for them; otherwise they go with the
    // test's folder.
    const char* chosen = std::getenv("TESSEL_TEST_OUTPUT");
    const std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen) : m_home / "output";
    std::filesystem::create_directories(folder);
    return folder;
}
