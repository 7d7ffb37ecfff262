#include "Common/app/EditorApp.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

TEST(GuiToolkit, DrawsIntoABitmap)
{
    wxBitmap bitmap(16, 16, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(image.GetRed(3, 3), 255);
    EXPECT_EQ(image.GetGreen(3, 3), 0);
    EXPECT_EQ(wxGetApp().GetEditorName(), "Tessel Editor");
}
