#include "Common/app/KeyboardZoneStrip.h"

#include "Common/Resources/ResourcePath.h"

#include "Common/model/KeyboardZone.h"
#include "tests/support/FakeTemplate.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A keyboard picture drawn the way the strip measures it: white keys of
// Pitch pixels (the last one a dark separator), black keys of Black pixels
// from the top down to BlackHeight. The key tops are laid out so that an
// octave of tops is exactly seven white keys wide: C top CTop wide, D, G
// and A tops DTop wide, E and B tops CTop wide, F top CTop + 1 wide
// starting at the separator between E and F.
struct KeyboardPicture
{
    int Pitch;
    int CTop;
    int Octaves;
    int Height = 40;
    int BlackHeight = 24;

    int Black() const { return 2 * Pitch - 2 - 2 * CTop; }
    int DTop() const { return 3 * Pitch - 1 - 2 * CTop - 2 * Black(); }
    int Octave() const { return 7 * Pitch; }

    // The left edge of each semitone's top within the octave.
    std::array<int, 12> TopLefts() const
    {
        const int c = CTop, b = Black(), d = DTop(), f = 3 * Pitch - 1;
        return {0, c, c + b, c + b + d, c + 2 * b + d, f, f + 1 + c, f + 1 + c + b, f + 1 + c + b + d,
                f + 1 + c + 2 * b + d, f + 1 + c + 2 * b + 2 * d, f + 1 + c + 3 * b + 2 * d};
    }

    wxImage Draw() const
    {
        const int width = Octaves * Octave();
        wxImage image(width, Height);
        image.SetRGB(wxRect(0, 0, width, Height), 255, 255, 255);
        for (int x = Pitch - 1; x < width; x += Pitch)
            image.SetRGB(wxRect(x, 0, 1, Height), 0, 0, 0);
        const std::array<int, 12> lefts = TopLefts();
        for (int o = 0; o < Octaves; ++o)
        {
            for (int s : {1, 3, 6, 8, 10})
                image.SetRGB(wxRect(o * Octave() + lefts[s], 0, Black(), BlackHeight), 0, 0, 0);
        }
        return image;
    }
};

const int kWhiteNotes[7] = {0, 2, 4, 5, 7, 9, 11};

// What any keyboard picture must give for the strip to line up with it: an
// octave of key tops as wide as seven white keys, the F top starting at the
// boundary between E and F, and every measure found.
void ExpectConsistentGeometry(const CKeyboardGeometry& g)
{
    EXPECT_GT(g.CTopWidth, 0);
    EXPECT_GT(g.BlackKeyWidth, 0);
    EXPECT_GT(g.DTopWidth, 0);
    EXPECT_GT(g.BlackKeyHeight, 0);
    EXPECT_GT(g.WhiteKeyPitch, 1);
    EXPECT_EQ(g.OctaveWidth, 7 * g.WhiteKeyPitch);
    EXPECT_EQ(g.KeyEdges[11], g.OctaveWidth);
    EXPECT_NEAR(g.KeyEdges[4], 3 * g.WhiteKeyPitch, 1);
}

TEST(KeyboardZoneStrip, MeasuresTheKeyboardPicture)
{
    for (const KeyboardPicture& picture :
         {KeyboardPicture{12, 8, 2}, KeyboardPicture{14, 9, 2}, KeyboardPicture{10, 6, 2, 30, 18}})
    {
        SCOPED_TRACE(testing::Message() << "pitch " << picture.Pitch << " C top " << picture.CTop);
        const CKeyboardGeometry g = CKeyboardGeometry::Measure(picture.Draw());
        EXPECT_EQ(g.CTopWidth, picture.CTop);
        EXPECT_EQ(g.BlackKeyWidth, picture.Black());
        EXPECT_EQ(g.DTopWidth, picture.DTop());
        EXPECT_EQ(g.BlackKeyHeight, picture.BlackHeight);
        EXPECT_EQ(g.WhiteKeyPitch, picture.Pitch);
        ExpectConsistentGeometry(g);
    }
}

// A strip made from a picture written to a folder of its own, with the
// four handle images beside it.
class StripFiles
{
public:
    wxString Path(const std::string& name) const { return wxString(m_folder.Path(name).string()); }

    // Finds the handle images in this folder.
    CKeyboardZoneStrip::ResourceLookup Lookup() const
    {
        return [this](const wxString& name, const wxString& extension) {
            const wxString path = Path((name + "." + extension).ToStdString());
            return wxFileExists(path) ? path : wxString();
        };
    }

    wxString WriteKeyboard(const wxImage& image) const
    {
        const wxString path = Path("Keyboard.png");
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    // The four handle images, each in a colour of its own, but for the one
    // named in missing.
    void WriteHandles(const std::string& missing = "") const;

    void WriteHandle(const std::string& name, const wxColour& colour) const
    {
        wxImage image(kHandleWidth, kHandleHeight);
        image.SetRGB(wxRect(0, 0, kHandleWidth, kHandleHeight), colour.Red(), colour.Green(), colour.Blue());
        EXPECT_TRUE(image.SaveFile(Path(name + ".png"), wxBITMAP_TYPE_PNG));
    }

    static constexpr int kHandleWidth = 6;
    static constexpr int kHandleHeight = 10;

private:
    CTempFolder m_folder;
};

const wxColour kLeft(0, 0, 255), kLeftGrey(0, 0, 100), kRight(0, 255, 0), kRightGrey(0, 100, 0);

void StripFiles::WriteHandles(const std::string& missing) const
{
    for (const auto& [name, colour] : {std::pair{"zoneleft", kLeft}, std::pair{"zoneleftgrey", kLeftGrey},
                                       std::pair{"zoneright", kRight}, std::pair{"zonerightgrey", kRightGrey}})
    {
        if (name != missing)
            WriteHandle(name, colour);
    }
}

class KeyboardZoneStripTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_files.WriteHandles();
        m_strip = std::make_unique<CKeyboardZoneStrip>(m_files.WriteKeyboard(m_picture.Draw()), m_files.Lookup());
        ASSERT_TRUE(m_strip->HasPicture());
        for (int i = 0; i < 4; ++i)
        {
            m_zones[i].Reset(true);
            m_strip->SetZone(&m_zones[i], i);
        }
    }

    void SetRange(int zone, int low, int high)
    {
        m_zones[zone].LowNote = low;
        m_zones[zone].HighNote = high;
    }

    // The left edge of a note's key top.
    int XOfNote(int note) const
    {
        return note / 12 * m_picture.Octave() + m_picture.TopLefts()[note % 12];
    }

    // A row inside zone bar i.
    static int BarRow(int i) { return 2 + i * (StripFiles::kHandleHeight + 2) + 5; }

    int BarLeft(int zone) const
    {
        const CKeyboardGeometry& g = m_strip->GetGeometry();
        return g.NoteToX(m_zones[zone].LowNote) - g.DTopWidth;
    }

    int BarRight(int zone) const { return m_strip->GetGeometry().NoteToX(m_zones[zone].HighNote); }

    CTestHost m_host;
    // Eleven octaves, so that every note has a key, and tall enough for four bars.
    KeyboardPicture m_picture{12, 8, 11, 60, 36};
    StripFiles m_files;
    std::unique_ptr<CKeyboardZoneStrip> m_strip;
    CKeyboardZone m_zones[4];
};

TEST_F(KeyboardZoneStripTest, LeftEdgeOfEveryKeyHitsItsNote)
{
    const int bottom = m_picture.Height - 1;
    for (int note = 0; note <= 127; ++note)
    {
        const int x = XOfNote(note);
        EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(x, 0)), note) << "top of " << note;
        EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(x, m_picture.BlackHeight - 1)), note) << "top of " << note;
    }
    for (int key = 0; key < 11 * 7; ++key)
    {
        const int note = kWhiteNotes[key % 7] + 12 * (key / 7);
        const int x = key * m_picture.Pitch;
        EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(x, m_picture.BlackHeight)), note) << "white key " << key;
        EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(x + m_picture.Pitch - 1, bottom)), note) << "white key " << key;
    }
}

TEST_F(KeyboardZoneStripTest, NotesStopAt127AndOutsideThePictureThereIsNone)
{
    EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(XOfNote(127), 0)), 127);
    EXPECT_EQ(m_strip->NoteAtPoint(wxPoint(10 * m_picture.Octave() + m_picture.TopLefts()[11], 0)), 127);
    const wxSize size = m_strip->GetSize();
    for (const wxPoint& p : {wxPoint(-1, 0), wxPoint(0, -1), wxPoint(size.x, 0), wxPoint(0, size.y)})
        EXPECT_EQ(m_strip->NoteAtPoint(p), -1) << p.x << "," << p.y;
}

TEST(KeyboardZoneStrip, MeasuringStaysInsideAnyPicture)
{
    struct Odd
    {
        const char* What;
        int Width, Height;
        std::function<void(wxImage&)> Paint;
    };
    auto fill = [](unsigned char red) { return [red](wxImage& i) { i.SetRGB(wxRect(i.GetSize()), red, 0, 0); }; };
    const Odd pictures[] = {
        {"all light", 5, 3, fill(255)},
        {"all dark", 5, 3, fill(0)},
        {"one light pixel", 1, 1, fill(255)},
        {"one dark pixel", 1, 1, fill(0)},
        {"all exactly 100", 4, 4, fill(100)},
        {"measuring column right of the picture", 4, 3,
         [](wxImage& i) {
             i.SetRGB(wxRect(0, 0, 4, 3), 255, 0, 0);
             i.SetRGB(wxRect(0, 0, 2, 1), 0, 0, 0); // dark, dark, light, light
         }},
        {"black key down to the bottom row", 6, 3,
         [](wxImage& i) {
             i.SetRGB(wxRect(0, 0, 6, 3), 255, 0, 0);
             i.SetRGB(wxRect(3, 0, 2, 3), 0, 0, 0); // measuring column 3 dark all the way
         }},
    };
    for (const Odd& odd : pictures)
    {
        SCOPED_TRACE(odd.What);
        wxImage image(odd.Width, odd.Height);
        odd.Paint(image);
        const CKeyboardGeometry g = CKeyboardGeometry::Measure(image);
        EXPECT_LE(g.CTopWidth + g.BlackKeyWidth + g.DTopWidth, odd.Width);
        EXPECT_LE(g.BlackKeyHeight, odd.Height);
        EXPECT_GE(g.WhiteKeyPitch, 1);
        EXPECT_LE(g.WhiteKeyPitch, odd.Width + 1);
        for (int x = -2 * g.OctaveWidth; x <= 2 * g.OctaveWidth; ++x)
        {
            EXPECT_LE(g.NoteAtX(x), 127);
            const int letter = (g.WhiteNoteAtX(x) % 12 + 12) % 12;
            EXPECT_NE(std::find(std::begin(kWhiteNotes), std::end(kWhiteNotes), letter), std::end(kWhiteNotes)) << x;
        }
    }
}

TEST(KeyboardZoneStrip, MissingPictureLeavesTheStripEmpty)
{
    CTestHost host;
    CKeyboardZoneStrip strip("/nonexistent/Keyboard.png");
    CKeyboardZone zone;
    strip.SetZone(&zone, 0);
    EXPECT_FALSE(strip.HasPicture());
    EXPECT_EQ(strip.GetSize(), wxSize(0, 0));
    EXPECT_EQ(strip.ZoneAtPoint(wxPoint(5, 5)), -1);
    EXPECT_EQ(strip.NoteAtPoint(wxPoint(0, 0)), -1);
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    EXPECT_FALSE(strip.Draw(dc, wxPoint(0, 0)));
    EXPECT_FALSE(strip.DrawBitmap(strip.GetKeyboardBitmap(), dc, wxPoint(0, 0)));
}

// Draws the strip over its own keyboard picture and returns the result.
wxImage Render(const CKeyboardZoneStrip& strip)
{
    wxBitmap bitmap(strip.GetSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        EXPECT_TRUE(strip.DrawBitmap(strip.GetKeyboardBitmap(), dc, wxPoint(0, 0)));
        EXPECT_TRUE(strip.Draw(dc, wxPoint(0, 0)));
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST_F(KeyboardZoneStripTest, ActiveZonesAreRedAndOthersGrey)
{
    m_zones[1].Reset(false);
    m_zones[1].EnableUSBPort3 = true; // does not count
    SetRange(0, 60, 72);
    SetRange(1, 60, 72);
    const wxImage image = Render(*m_strip);

    const int left = BarLeft(0);
    const int right = BarRight(0) - m_strip->GetGeometry().DTopWidth;
    const int middle = (left + right) / 2;
    EXPECT_EQ(PixelAt(image, middle, BarRow(0)), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(image, left + 1, BarRow(0)), kLeft);
    EXPECT_EQ(PixelAt(image, right + 1, BarRow(0)), kRight);
    EXPECT_EQ(PixelAt(image, middle, BarRow(1)), wxColour(153, 153, 153));
    EXPECT_EQ(PixelAt(image, left + 1, BarRow(1)), kLeftGrey);
    EXPECT_EQ(PixelAt(image, right + 1, BarRow(1)), kRightGrey);
    // Between the bars the keyboard shows through.
    EXPECT_EQ(PixelAt(image, middle, BarRow(0) + 7), PixelAt(m_strip->GetKeyboardBitmap().ConvertToImage(), middle,
                                                               BarRow(0) + 7));
}

// The colours at the left and the right handle of an active zone 60..72
// drawn by a strip made from the files.
std::pair<wxColour, wxColour> HandleColours(const StripFiles& files, CKeyboardZoneStrip::ResourceLookup lookup)
{
    CKeyboardZoneStrip strip(files.WriteKeyboard(KeyboardPicture{12, 8, 11}.Draw()), std::move(lookup));
    CKeyboardZone zone;
    zone.Reset(true);
    zone.LowNote = 60;
    zone.HighNote = 72;
    strip.SetZone(&zone, 0);
    const wxImage image = Render(strip);
    const CKeyboardGeometry& g = strip.GetGeometry();
    return {PixelAt(image, g.NoteToX(60) - g.DTopWidth + 1, 7), PixelAt(image, g.NoteToX(72) - g.DTopWidth + 1, 7)};
}

TEST(KeyboardZoneStrip, HandleImagesLoadUpToTheFirstMissingOne)
{
    CTestHost host;
    StripFiles files;
    files.WriteHandles("zoneleftgrey");
    const auto [left, right] = HandleColours(files, files.Lookup());
    EXPECT_EQ(left, kLeft);
    EXPECT_NE(right, kRight);
}

TEST(KeyboardZoneStrip, HandleImagesComeFromTheApplicationsResources)
{
    CTestHost host;
    StripFiles files;
    files.WriteHandles();
    const auto [left, right] = [&] {
        const CScopedEnvironment resources{{"TESSEL_RESOURCES", files.Path("").ToStdString()}};
        return HandleColours(files, {});
    }();
    EXPECT_EQ(left, kLeft);
    EXPECT_EQ(right, kRight);
}

TEST_F(KeyboardZoneStripTest, HitTestFindsTheBarUnderThePoint)
{
    SetRange(0, 60, 72);
    SetRange(1, 0, 10);
    SetRange(2, 120, 127);
    SetRange(3, 30, 40);
    const int x0 = (BarLeft(0) + BarRight(0)) / 2;
    const int top0 = 2, bottom0 = 2 + StripFiles::kHandleHeight;
    const wxSize size = m_strip->GetSize();
    struct
    {
        wxPoint Point;
        int Zone;
    } const cases[] = {
        {{x0, 1}, -1},
        {{x0, top0}, 0},
        {{x0, bottom0}, 0},
        {{x0, bottom0 + 1}, -1}, // the gap between two bars
        {{x0, bottom0 + 2}, -1}, // bar 1 is elsewhere
        {{BarLeft(1), BarRow(1)}, 1},
        {{BarLeft(2), BarRow(2)}, 2},
        {{BarRight(3), BarRow(3)}, 3},
        {{BarLeft(0) - 8, BarRow(0)}, 0},
        {{BarLeft(0) - 9, BarRow(0)}, -1},
        {{BarRight(0) + 8, BarRow(0)}, 0},
        {{BarRight(0) + 9, BarRow(0)}, -1},
        {{x0, BarRow(3) + StripFiles::kHandleHeight}, -1},
        {{-1, BarRow(0)}, -1},
        {{size.x, BarRow(2)}, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_strip->ZoneAtPoint(c.Point), c.Zone) << c.Point.x << "," << c.Point.y;
        EXPECT_EQ(m_strip->IsOverZone(c.Point), c.Zone >= 0);
    }
}

TEST_F(KeyboardZoneStripTest, DraggingTheLowEndPastTheHighEndStopsThere)
{
    SetRange(0, 60, 64);
    m_strip->BeginDrag(wxPoint(BarLeft(0) + 1, BarRow(0)));
    ASSERT_EQ(m_strip->GetDraggedZone(), 0);
    EXPECT_TRUE(m_strip->Drag(XOfNote(70)));
    EXPECT_EQ(m_host.RedrawRequests, 1);
    // The template changes only when the drag ends.
    EXPECT_EQ(m_zones[0].LowNote, 60);
    EXPECT_EQ(m_strip->GetShownZone(0)->LowNote, 64);
    m_strip->EndDrag();
    EXPECT_EQ(m_strip->GetDraggedZone(), -1);
    ASSERT_EQ(m_host.Commands.size(), 1u);
    EXPECT_EQ(m_host.Commands[0]->GetDescription(), "Edit Keyboard Zone");
    EXPECT_EQ(m_zones[0].LowNote, 64);
    EXPECT_EQ(m_zones[0].HighNote, 64);
    m_host.Commands[0]->UnExecute();
    EXPECT_EQ(m_zones[0].LowNote, 60);
}

TEST_F(KeyboardZoneStripTest, ADragIsSubmittedToTheTemplateThatHoldsTheZone)
{
    CFakeTemplate owner;
    m_host.ZoneOwners = {{&m_zones[0], &owner}};
    SetRange(0, 60, 64);
    m_strip->BeginDrag(wxPoint(BarLeft(0) + 1, BarRow(0)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(62)));
    m_strip->EndDrag();
    EXPECT_EQ(m_host.CommandTargets, std::vector<CEditorTemplate*>{&owner});
}

TEST_F(KeyboardZoneStripTest, ADragWhoseZoneIsNoLongerShownEndsWithoutAnEdit)
{
    // Another template is shown while the button is held: its zones take
    // the dragged one's place.
    SetRange(0, 60, 64);
    CKeyboardZone other;
    other.Reset(true);
    const CKeyboardZone otherBefore = other;
    m_strip->BeginDrag(wxPoint(BarLeft(0) + 1, BarRow(0)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(62)));
    m_strip->SetZone(&other, 0);
    EXPECT_EQ(m_strip->GetDraggedZone(), -1);
    EXPECT_EQ(m_strip->GetShownZone(0), &other);
    m_strip->EndDrag();
    EXPECT_TRUE(m_host.Commands.empty());
    EXPECT_EQ(other, otherBefore);
    EXPECT_EQ(m_zones[0].LowNote, 60);

    // The same zone set again keeps the drag.
    m_strip->SetZone(&m_zones[0], 0);
    m_strip->BeginDrag(wxPoint(BarLeft(0) + 1, BarRow(0)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(62)));
    m_strip->SetZone(&m_zones[0], 0);
    m_strip->EndDrag();
    EXPECT_EQ(m_host.Commands.size(), 1u);
    EXPECT_EQ(m_zones[0].LowNote, 62);
}

TEST_F(KeyboardZoneStripTest, ReleasingOverThePressedNotesLeavesNoUndoStep)
{
    SetRange(0, 60, 64);
    m_strip->BeginDrag(wxPoint(BarLeft(0) + 1, BarRow(0)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(62)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(60)));
    EXPECT_FALSE(m_strip->Drag(XOfNote(60)));
    m_strip->EndDrag();
    EXPECT_TRUE(m_host.Commands.empty());
    EXPECT_EQ(m_host.RedrawRequests, 2);
}

TEST_F(KeyboardZoneStripTest, MovingTheWholeZoneKeepsItsWidthAtTheEnds)
{
    SetRange(0, 100, 120);
    m_strip->BeginDrag(wxPoint(XOfNote(110), BarRow(0)));
    EXPECT_TRUE(m_strip->Drag(XOfNote(112)));
    EXPECT_EQ(m_strip->GetShownZone(0)->LowNote, 102);
    EXPECT_EQ(m_strip->GetShownZone(0)->HighNote, 122);
    EXPECT_TRUE(m_strip->Drag(XOfNote(127)));
    EXPECT_FALSE(m_strip->Drag(XOfNote(127) + 1));
    m_strip->EndDrag();
    EXPECT_EQ(m_zones[0].LowNote, 107);
    EXPECT_EQ(m_zones[0].HighNote, 127);

    SetRange(1, 0, 10);
    m_strip->BeginDrag(wxPoint(XOfNote(5), BarRow(1)));
    ASSERT_EQ(m_strip->GetDraggedZone(), 1);
    EXPECT_FALSE(m_strip->Drag(XOfNote(2)));
    EXPECT_FALSE(m_strip->Drag(-50));
    m_strip->EndDrag();
    EXPECT_EQ(m_zones[1].LowNote, 0);
    EXPECT_EQ(m_zones[1].HighNote, 10);
    EXPECT_EQ(m_host.Commands.size(), 1u);
}

TEST_F(KeyboardZoneStripTest, MovingBackAfterHittingAnEndMovesAtOnce)
{
    SetRange(0, 100, 120);
    m_strip->BeginDrag(wxPoint(XOfNote(110), BarRow(0)));
    m_strip->Drag(XOfNote(125)); // stops at 107..127
    EXPECT_TRUE(m_strip->Drag(XOfNote(124)));
    EXPECT_EQ(m_strip->GetShownZone(0)->LowNote, 106);
    EXPECT_EQ(m_strip->GetShownZone(0)->HighNote, 126);
    m_strip->EndDrag();
}

// One end of a zone's bar caught and dragged to a note.
struct EndDragCase
{
    const char* Rule;
    int Zone;
    int Low, High;
    bool HighEnd; // the bar's right end, else its left one
    int Inset;    // how far inside the end the bar is caught
    int ToNote;
    int ExpectedLow, ExpectedHigh;
};

class ZoneEndDragTest : public KeyboardZoneStripTest, public testing::WithParamInterface<EndDragCase>
{
};

TEST_P(ZoneEndDragTest, MovesThatEndAndStopsAtTheOther)
{
    const EndDragCase& c = GetParam();
    SetRange(c.Zone, c.Low, c.High);
    const int x = c.HighEnd ? BarRight(c.Zone) - c.Inset : BarLeft(c.Zone) + c.Inset;
    m_strip->BeginDrag(wxPoint(x, BarRow(c.Zone)));
    ASSERT_EQ(m_strip->GetDraggedZone(), c.Zone);
    EXPECT_TRUE(m_strip->Drag(XOfNote(c.ToNote)));
    m_strip->EndDrag();
    EXPECT_EQ(m_zones[c.Zone].LowNote, c.ExpectedLow);
    EXPECT_EQ(m_zones[c.Zone].HighNote, c.ExpectedHigh);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ZoneEndDragTest,
    testing::Values(EndDragCase{"the high end stops at the low end", 2, 60, 64, true, 1, 50, 60, 60},
                    EndDragCase{"a one-note zone's left end widens it upwards", 0, 60, 60, false, 0, 65, 60, 65},
                    EndDragCase{"a one-note zone's right end widens it downwards", 1, 70, 70, true, 0, 65, 65, 70}));

TEST_F(KeyboardZoneStripTest, NothingDragsWithoutAPressOnABar)
{
    SetRange(0, 60, 64);
    EXPECT_FALSE(m_strip->Drag(XOfNote(70)));
    m_strip->BeginDrag(wxPoint(XOfNote(20), BarRow(0)));
    EXPECT_EQ(m_strip->GetDraggedZone(), -1);
    EXPECT_FALSE(m_strip->Drag(XOfNote(70)));
    m_strip->EndDrag();
    EXPECT_EQ(m_host.RedrawRequests, 0);
    EXPECT_TRUE(m_host.Commands.empty());
}

TEST_F(KeyboardZoneStripTest, DoubleClickOpensTheZoneOnlyWhenZonesAreOn)
{
    SetRange(1, 30, 50);
    const wxPoint onBar(XOfNote(40), BarRow(1));
    m_host.ZonesEnabled = false;
    EXPECT_FALSE(m_strip->OnDoubleClick(onBar));
    EXPECT_TRUE(m_host.ZoneEdits.empty());

    m_host.ZonesEnabled = true;
    EXPECT_FALSE(m_strip->OnDoubleClick(wxPoint(XOfNote(40), 1)));
    EXPECT_TRUE(m_host.ZoneEdits.empty());
    EXPECT_TRUE(m_strip->OnDoubleClick(onBar));
    ASSERT_EQ(m_host.ZoneEdits.size(), 1u);
    EXPECT_EQ(m_host.ZoneEdits[0].Zone, &m_zones[1]);
    EXPECT_EQ(m_host.ZoneEdits[0].Title, "Keyboard zone 2 settings");

    m_strip->EditZone(3);
    m_strip->EditZone(4);
    ASSERT_EQ(m_host.ZoneEdits.size(), 2u);
    EXPECT_EQ(m_host.ZoneEdits[1].Title, "Keyboard zone 4 settings");
}
} // namespace

namespace
{
// The picture that ships with the editor.
TEST(KeyboardZoneStripPicture, ShippedKeyboardMeasuresConsistently)
{
    const wxString path = GetResourcePath("Keyboard", "png");
    ASSERT_FALSE(path.empty());
    wxImage picture(path);
    ASSERT_TRUE(picture.IsOk());
    const CKeyboardGeometry g = CKeyboardGeometry::Measure(picture);
    ExpectConsistentGeometry(g);
    // 128 notes: the last key top ends inside the picture.
    EXPECT_LE(10 * g.OctaveWidth + g.KeyEdges[7], picture.GetWidth());
}

TEST(KeyboardZoneStripPicture, LeftEdgeOfEveryKeyOfTheShippedPictureHitsItsNote)
{
    CTestHost host;
    CKeyboardZoneStrip strip(GetResourcePath("Keyboard", "png"));
    const CKeyboardGeometry g = CKeyboardGeometry::Measure(wxImage(GetResourcePath("Keyboard", "png")));
    for (int note = 0; note <= 127; ++note)
    {
        const int semitone = note % 12;
        const int left = (note / 12) * g.OctaveWidth + (semitone == 0 ? 0 : g.KeyEdges[semitone - 1]);
        EXPECT_EQ(strip.NoteAtPoint(wxPoint(left, 0)), note) << "top of " << note;
    }
    for (int key = 0; key < 75; ++key)
    {
        const int note = kWhiteNotes[key % 7] + 12 * (key / 7);
        EXPECT_EQ(strip.NoteAtPoint(wxPoint(key * g.WhiteKeyPitch, g.BlackKeyHeight)), note) << "white key " << key;
    }
}
} // namespace
