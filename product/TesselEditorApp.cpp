#include "product/TesselEditorApp.h"

#include "product/TesselPanel.h"

CDevicePanel* CTesselEditorApp::CreateDevicePanel() const
{
    return new CTesselPanel;
}
