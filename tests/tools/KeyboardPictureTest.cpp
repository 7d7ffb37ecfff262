#include "Common/app/KeyboardZoneStrip.h"
#include "tests/tools/ResourceFile.h"

#include <gtest/gtest.h>

namespace
{
// The keyboard strip reads its geometry from the picture: brightness is the
// red channel, light is above 100 and dark below it.
bool IsLight(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 100;
}

bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 100;
}

// Counts the pixels from (x, y) in steps of (dx, dy) that pass the test.
template <typename Test>
int CountRun(const wxImage& image, int x, int y, int dx, int dy, Test test)
{
    int count = 0;
    while (x < image.GetWidth() && y < image.GetHeight() && test(image, x, y))
    {
        ++count;
        x += dx;
        y += dy;
    }
    return count;
}

bool IsBlackNote(int note)
{
    const int semitone = note % 12;
    return semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
}

class KeyboardPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_keyboard = LoadResourcePicture("Keyboard");
        ASSERT_TRUE(m_keyboard.IsOk());
        m_geometry = CKeyboardGeometry::Measure(m_keyboard);
        ASSERT_GT(m_geometry.WhiteKeyPitch, 1);
    }

    // First column of the note's top area.
    int TopStart(int note) const
    {
        return note % 12 == 0 ? m_geometry.OctaveWidth * (note / 12) : m_geometry.NoteToX(note - 1);
    }

    wxImage m_keyboard;
    CKeyboardGeometry m_geometry;
};

TEST_F(KeyboardPicture, MeasuresToARegularKeyboard)
{
    const CKeyboardGeometry& g = m_geometry;
    EXPECT_EQ(g.CTopWidth, 5);
    EXPECT_EQ(g.BlackKeyWidth, 6);
    EXPECT_EQ(g.DTopWidth, 4);
    EXPECT_EQ(g.BlackKeyHeight, 40);
    EXPECT_EQ(g.WhiteKeyPitch, 9);

    // The twelve top areas tile the octave exactly, and E ends where the
    // white keys E and F meet.
    EXPECT_EQ(g.KeyEdges[11], g.OctaveWidth);
    EXPECT_EQ(g.KeyEdges[4] + 1, 3 * g.WhiteKeyPitch);
    // Black keys are narrower than white ones and stop well above the
    // keys' front, leaving room to click the white keys below them.
    EXPECT_LT(g.BlackKeyWidth, g.WhiteKeyPitch);
    EXPECT_GT(g.BlackKeyHeight, m_keyboard.GetHeight() / 2);
    EXPECT_LT(g.BlackKeyHeight, m_keyboard.GetHeight() * 3 / 4);
}

TEST_F(KeyboardPicture, EndsWithTheLastOfTheHundredAndTwentyEightNotes)
{
    // 75 white keys, C-2 to G8; no key of a 129th note.
    EXPECT_EQ(m_keyboard.GetWidth(), 75 * m_geometry.WhiteKeyPitch);
    EXPECT_EQ(m_geometry.NoteAtX(m_keyboard.GetWidth() - 1), 127);
    EXPECT_EQ(m_geometry.WhiteNoteAtX(m_keyboard.GetWidth() - 1), 127);
    for (int x = m_geometry.NoteToX(127); x < m_keyboard.GetWidth() - 1; ++x)
        EXPECT_TRUE(IsLight(m_keyboard, x, 0)) << "x " << x;
}

TEST_F(KeyboardPicture, ShowsEachNoteWhereTheMeasuredGeometryPutsIt)
{
    // Along the top row every note's area is a black key (dark) or a white
    // key top (light but for the one-pixel gap between two white keys), and
    // every pixel of it maps back to that note.
    for (int note = 0; note < 128; ++note)
    {
        const int start = TopStart(note), end = m_geometry.NoteToX(note);
        ASSERT_LT(start, end) << "note " << note;
        for (int x = start; x < end && x < m_keyboard.GetWidth(); ++x)
        {
            EXPECT_EQ(m_geometry.NoteAtX(x), note) << "x " << x;
            const bool gap = (x + 1) % m_geometry.WhiteKeyPitch == 0;
            if (IsBlackNote(note))
            {
                EXPECT_TRUE(IsDark(m_keyboard, x, 0)) << "note " << note << " x " << x;
            }
            else if (!gap)
            {
                EXPECT_TRUE(IsLight(m_keyboard, x, 0)) << "note " << note << " x " << x;
            }
        }
    }
}

TEST_F(KeyboardPicture, DrawsEveryBlackKeyAsTheFirstOneIsMeasured)
{
    // Only the first octave is measured; every other black key must have
    // the same width and height, or clicks on it would land on a neighbour.
    // (The gap between two white keys runs on dark below a black key.)
    for (int note = 0; note < 128; ++note)
    {
        if (!IsBlackNote(note))
            continue;
        const int start = TopStart(note);
        for (int x = start; x < start + m_geometry.BlackKeyWidth; ++x)
        {
            if ((x + 1) % m_geometry.WhiteKeyPitch == 0)
                continue;
            EXPECT_EQ(CountRun(m_keyboard, x, 0, 0, 1, IsDark), m_geometry.BlackKeyHeight)
                << "note " << note << " x " << x;
        }
    }
}

TEST_F(KeyboardPicture, ShowsTheWhiteKeysBelowTheBlackOnesAtTheMeasuredPitch)
{
    const int below = m_geometry.BlackKeyHeight + 2;
    for (int x = 0; x < m_keyboard.GetWidth(); ++x)
    {
        const bool gap = (x + 1) % m_geometry.WhiteKeyPitch == 0;
        EXPECT_EQ(IsLight(m_keyboard, x, below), !gap) << "x " << x;
        if (!gap)
        {
            EXPECT_FALSE(IsBlackNote(m_geometry.WhiteNoteAtX(x))) << "x " << x;
        }
    }
    // The white key under the middle of each white key's top is that key.
    for (int note = 0; note < 128; ++note)
    {
        if (IsBlackNote(note))
            continue;
        const int middle = (TopStart(note) + m_geometry.NoteToX(note)) / 2;
        EXPECT_EQ(m_geometry.WhiteNoteAtX(middle), note) << "note " << note;
    }
}

TEST(ZoneHandles, HaveOneSizeAndFitFourBarsOnTheKeyboard)
{
    const wxImage keyboard = LoadResourcePicture("Keyboard");
    const wxImage left = LoadResourcePicture("zoneleft");
    ASSERT_TRUE(keyboard.IsOk());
    ASSERT_TRUE(left.IsOk());
    for (const char* name : {"zoneleftgrey", "zoneright", "zonerightgrey"})
    {
        const wxImage handle = LoadResourcePicture(name);
        ASSERT_TRUE(handle.IsOk()) << name;
        EXPECT_EQ(handle.GetWidth(), left.GetWidth()) << name;
        EXPECT_EQ(handle.GetHeight(), left.GetHeight()) << name;
    }
    // Bar i starts 2 + i * (h + 2) rows down and is h + 1 rows tall.
    const int h = left.GetHeight();
    EXPECT_GT(h, 2);
    EXPECT_LE(2 + 3 * (h + 2) + h, keyboard.GetHeight() - 1);
}

TEST(ZoneHandles, AreRedForActiveZonesAndGreyForInactiveOnes)
{
    // The bar between the handles is drawn in pure red or in grey 153; the
    // handles' middle row must carry the same hue.
    for (const char* name : {"zoneleft", "zoneright", "zoneleftgrey", "zonerightgrey"})
    {
        const wxImage handle = LoadResourcePicture(name);
        ASSERT_TRUE(handle.IsOk()) << name;
        const bool grey = wxString(name).EndsWith("grey");
        const int x = handle.GetWidth() / 2, y = handle.GetHeight() / 2;
        const int r = handle.GetRed(x, y), g = handle.GetGreen(x, y), b = handle.GetBlue(x, y);
        if (grey)
        {
            EXPECT_EQ(r, g) << name;
            EXPECT_EQ(g, b) << name;
        }
        else
        {
            EXPECT_GT(r, 150) << name;
            EXPECT_LT(g, 60) << name;
            EXPECT_LT(b, 60) << name;
        }
    }
}
}
