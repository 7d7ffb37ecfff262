#pragma once

#include "Common/app/EditorApp.h"
#include "product/TesselTraits.h"

// The Tessel editor: the common application with the Tessel's answers.
class CTesselEditorApp : public CEditorApp, public CTesselTraits
{
public:
    CDevicePanel* CreateDevicePanel() const override;
};
