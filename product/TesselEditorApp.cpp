#include "product/TesselEditorApp.h"

#include "Common/app/DevicePanel.h"

CDevicePanel* CTesselEditorApp::CreateDevicePanel() const
{
    // The Tessel's own panel layout replaces the plain picture.
    return new CDevicePanel;
}
