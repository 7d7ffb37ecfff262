#include "product/TesselEditorApp.h"

CDevicePanel* CTesselEditorApp::CreateDevicePanel() const
{
    return nullptr;
}
