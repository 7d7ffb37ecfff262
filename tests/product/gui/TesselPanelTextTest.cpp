#include "Common/app/ControlButton.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/app/LCDFont.h"
#include "Common/app/MainFrame.h"
#include "Common/app/RectInside.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/KeyboardZone.h"
#include "tests/support/DrawOnPaper.h"
#include "tests/support/PanelFixture.h"

#include <wx/image.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// One text the panel writes, and the box its ink fills.
struct SInk
{
    std::string What;
    wxRect Box;
};

std::string Shown(const SInk& ink)
{
    return ink.What + " " + testing::PrintToString(ink.Box);
}

class TesselPanelTextTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        // A tool tip would cover part of the picture.
        WritePreferences({{"ShowCtrlToolTips", "0"}});
    }

    // Every control gets the name, a CC number and a channel with the
    // widest lines there are, and every zone the longest texts: all four
    // ports on and note names of four characters.
    void FillWithLongestTexts(const wxString& name)
    {
        for (const auto& button : Panel().GetButtons())
        {
            CBaseControlState& state = *Template().GetControl(button->GetID());
            state.SetControlType(kControlTypeCC, false);
            state.SetName(name);
            state.MIDIControllerLSBNum = 127;
            state.MIDIChannelOrMMCDeviceNum = 16;
        }
        Template().EnableZones(true);
        for (int i = 0; i < 4; ++i)
        {
            CKeyboardZone& zone = *Template().GetKeyboardZone(i);
            zone.LowNote = 1;   // C#-2
            zone.HighNote = 10; // Bb-2
            zone.EnableUSBPort = zone.EnableUSBPort2 = zone.EnableMIDIPort1 = zone.EnableMIDIPort2 = true;
        }
        MainWindow()->RefreshCurrentTemplate();
    }

    wxImage Paper(const std::function<void(wxDC&)>& draw)
    {
        return DrawOnPaper(wxSize(Panel().GetWidth(), Panel().GetHeight()), draw);
    }

    static wxRect InkBox(const wxImage& image)
    {
        wxRect box;
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 255)
                    box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
        }
        return box;
    }

    // Each control's label and each zone text drawn alone, as the panel
    // draws it.
    std::vector<SInk> TextInk()
    {
        std::vector<SInk> inks;
        for (const auto& button : Panel().GetButtons())
        {
            const wxImage drawn = Paper([&](wxDC& dc) { button->DrawLabel(dc, *wxBLACK, {0, 0}); });
            inks.push_back({"label of " + button->GetName().ToStdString(), InkBox(drawn)});
        }
        std::vector<CDevicePanel::SPanelText> texts = Panel().GetZoneTexts();
        texts.push_back(Panel().GetOnOffText());
        for (const CDevicePanel::SPanelText& text : texts)
        {
            const wxImage drawn = Paper([&](wxDC& dc) { CLCDFont::DrawString(dc, text.Text, text.Position, 1); });
            // Appended: GCC 12 warns falsely about "\"" + std::string.
            inks.push_back({std::string("\"").append(text.Text.ToStdString()).append("\""), InkBox(drawn)});
        }
        return inks;
    }

    // The controls, the transfer lights, the zones switch and the keyboard.
    std::vector<SInk> Widgets()
    {
        std::vector<SInk> widgets;
        for (const auto& button : Panel().GetButtons())
            widgets.push_back({button->GetName().ToStdString(), button->GetRect()});
        widgets.push_back({"receive button", Panel().GetReceiveButton().GetRect()});
        widgets.push_back({"send button", Panel().GetSendButton().GetRect()});
        widgets.push_back({"zones switch", Panel().GetZonesToggle().GetRect()});
        const wxBitmap& keyboard = Panel().GetKeyboardStrip()->GetKeyboardBitmap();
        widgets.push_back({"keyboard", wxRect(wxPoint(211, 436), keyboard.GetSize())});
        return widgets;
    }

    void ExpectNoTextCollides()
    {
        const std::vector<SInk> texts = TextInk();
        const std::vector<SInk> widgets = Widgets();
        const wxRect panel(0, 0, Panel().GetWidth(), Panel().GetHeight());
        // 78 labels, four zone lines of four texts, "ON".
        ASSERT_EQ(texts.size(), 78u + 16u + 1u);
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            const SInk& text = texts[i];
            ASSERT_FALSE(text.Box.IsEmpty()) << text.What;
            EXPECT_TRUE(IsRectInside(text.Box, panel)) << Shown(text);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
            {
                EXPECT_FALSE(text.Box.Intersects(texts[j].Box))
                    << Shown(text) << " overprints " << Shown(texts[j]);
            }
            // A pixel of ground at least between a text and a control.
            for (const SInk& widget : widgets)
            {
                EXPECT_FALSE(wxRect(text.Box).Inflate(1).Intersects(widget.Box))
                    << Shown(text) << " runs onto " << Shown(widget);
            }
        }
    }
};

TEST_F(TesselPanelTextTest, LongestNamesAndZoneTextsLeaveEachOtherAndTheControlsFree)
{
    StartWithTemplate();
    // Eight characters whose glyphs fill their cells' edges; a name that
    // ends with a full stop is moved two pixels right.
    for (const char* name : {"MWMWMWMW", "WMWMWMW."})
    {
        FillWithLongestTexts(name);
        SCOPED_TRACE(name);
        ExpectNoTextCollides();
    }
}

TEST_F(TesselPanelTextTest, ControlsKeepAPixelOfGroundBetweenThem)
{
    StartWithTemplate();
    const std::vector<SInk> widgets = Widgets();
    for (std::size_t i = 0; i < widgets.size(); ++i)
    {
        for (std::size_t j = i + 1; j < widgets.size(); ++j)
        {
            EXPECT_FALSE(wxRect(widgets[i].Box).Inflate(1).Intersects(widgets[j].Box))
                << Shown(widgets[i]) << " and " << Shown(widgets[j]);
        }
    }
}

// Writes panel-longest-texts.png (into TESSEL_TEST_OUTPUT when set), the
// window with every text as long as it gets, for people to look at.
TEST_F(TesselPanelTextTest, WindowWithTheLongestTextsIsSaved)
{
    StartWithTemplate();
    FillWithLongestTexts("MWMWMWMW");
    const wxImage shot = PaintAndCapture();
    ASSERT_TRUE(shot.IsOk());
    ASSERT_TRUE(shot.SaveFile((OutputFolder() / "panel-longest-texts.png").string(), wxBITMAP_TYPE_PNG));
}
}
