#include "Common/app/DevicePanel.h"
#include "Common/app/MainFrame.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/ShowcaseTemplate.h"

#include <wx/image.h>

namespace
{
using TesselPanelPictureTest = PanelFixture;

TEST_F(TesselPanelPictureTest, WindowWithATemplateIsPaintedAndSaved)
{
    StartWithTemplate();
    ShowcaseTemplate::Fill(Template());
    MainWindow()->RefreshCurrentTemplate();
    Click(Centre(2));
    Click(Centre(19), true);
    Move(Centre(40));
    const wxImage shot = PaintAndCapture();
    ASSERT_TRUE(shot.IsOk());
    const auto path = OutputFolder() / "panel-with-template.png";
    ASSERT_TRUE(shot.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
}
}
