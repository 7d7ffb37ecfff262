#include "tools/KeyboardPictures.h"

#include "Common/app/KeyboardZoneStrip.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kLipTop = 56;  // first row of the keys' front edge

bool IsBlackSemitone(int semitone)
{
    return semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
}

struct SGrey
{
    double Level;
    int Warmth;  // blue is this much below red and green: ivory keys, cool black ones
};

unsigned char Clamp(double value)
{
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

// The black key over column x, as its left and right edge, or {-1, -1}.
std::pair<int, int> BlackKeyAt(int x, const std::array<int, 12>& edges)
{
    const int octaveWidth = 7 * CKeyboardPictures::kWhiteKeyPitch;
    const int octave = x / octaveWidth;
    const int inOctave = x % octaveWidth;
    for (int semitone = 1; semitone < 12; ++semitone)
    {
        if (!IsBlackSemitone(semitone) || octave * 12 + semitone >= CKeyboardPictures::kNotes)
            continue;
        const int left = edges[semitone - 1];
        const int right = edges[semitone];
        if (inOctave >= left && inOctave < right)
            return {octave * octaveWidth + left, octave * octaveWidth + right};
    }
    return {-1, -1};
}

// Every black level stays well below 100 and every key top well above it,
// so that the strip's light/dark threshold finds the key edges exactly.
SGrey BlackKeyPixel(int x, int y, int left, int right)
{
    constexpr int kSlope = 5;  // rows of the key's sloping front end
    const int bottom = CKeyboardPictures::kBlackKeyHeight;
    if (y >= bottom - kSlope)
    {
        const int row = y - (bottom - kSlope);
        static constexpr double kSlopeLevels[kSlope] = {62, 34, 27, 22, 16};
        return {kSlopeLevels[row] - (x == right - 1 ? 6 : 0), -3};
    }
    if (x == left)
        return {34, -3};
    if (x == right - 1)
        return {12, -3};
    // The top face catches more light towards the player.
    return {30 + 16.0 * y / (bottom - kSlope), -3};
}

SGrey WhiteKeyPixel(int x, int y, const std::array<int, 12>& edges)
{
    constexpr int pitch = CKeyboardPictures::kWhiteKeyPitch;
    const int inKey = x % pitch;
    const bool separator = inKey == pitch - 1;

    if (y >= CKeyboardPictures::kHeight - 2)
        return {y == CKeyboardPictures::kHeight - 2 ? 58.0 : 36.0, 0};  // the slot below the keys
    if (separator)
        return {y >= kLipTop ? 56.0 : 72.0, 0};

    static constexpr double kTopRows[] = {198, 224, 240};  // the keys dip under the panel's lip
    static constexpr double kLipRows[] = {255, 232, 224, 216, 206, 184};
    double level;
    if (y < 3)
        level = kTopRows[y];
    else if (y < kLipTop)
        level = 251 - 0.22 * (y - 3);
    else
        level = kLipRows[y - kLipTop];

    // Rounded front corners.
    if (y >= kLipTop + 4 && (inKey == 0 || inKey == pitch - 2))
        level -= 40;

    // Shadows that the black keys throw on their right side and below them.
    const std::pair<int, int> above = BlackKeyAt(x, edges);
    const std::pair<int, int> leftNeighbour = x > 0 ? BlackKeyAt(x - 1, edges) : std::pair{-1, -1};
    const int bottom = CKeyboardPictures::kBlackKeyHeight;
    if (above.first >= 0 && y == bottom)
        level *= 0.70;
    else if (above.first >= 0 && y == bottom + 1)
        level *= 0.90;
    else if (leftNeighbour.first >= 0 && above.first < 0 && y <= bottom)
        level *= 0.88;
    return {level, 7};
}
}

std::array<int, 12> CKeyboardPictures::KeyEdges()
{
    return CKeyboardGeometry::KeyEdgesFor(kCTopWidth, kBlackKeyWidth, kDTopWidth);
}

// The measured edges must fall on the drawn keys: E ends on the E/F
// separator and B on the octave's end.
static_assert(CKeyboardGeometry::KeyEdgesFor(CKeyboardPictures::kCTopWidth, CKeyboardPictures::kBlackKeyWidth,
                                             CKeyboardPictures::kDTopWidth)[4] ==
              3 * CKeyboardPictures::kWhiteKeyPitch - 1);
static_assert(CKeyboardGeometry::KeyEdgesFor(CKeyboardPictures::kCTopWidth, CKeyboardPictures::kBlackKeyWidth,
                                             CKeyboardPictures::kDTopWidth)[11] ==
              7 * CKeyboardPictures::kWhiteKeyPitch);
// The black key height is measured down the C# key's right column.
static_assert(CKeyboardPictures::kDTopWidth < CKeyboardPictures::kCTopWidth);

wxImage CKeyboardPictures::MakeKeyboard()
{
    const std::array<int, 12> edges = KeyEdges();
    wxImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const std::pair<int, int> black = BlackKeyAt(x, edges);
            const SGrey grey = black.first >= 0 && y < kBlackKeyHeight
                                   ? BlackKeyPixel(x, y, black.first, black.second)
                                   : WhiteKeyPixel(x, y, edges);
            image.SetRGB(x, y, Clamp(grey.Level), Clamp(grey.Level), Clamp(grey.Level - grey.Warmth));
        }
    }
    return image;
}

wxImage CKeyboardPictures::MakeHandle(bool left, bool active)
{
    // A cap rounded on its outer end and open towards the bar, shaded like
    // a small raised grip, with two ridges.
    constexpr double kRadius = 3.2;
    constexpr int kSamples = 4;
    const auto distance = [](double px, double py) {
        // Signed distance to a rounded box that runs on past the open end.
        const double cx = kHandleWidth, cy = kHandleHeight / 2.0;
        const double hx = kHandleWidth, hy = kHandleHeight / 2.0;
        const double qx = std::abs(px - cx) - (hx - kRadius);
        const double qy = std::abs(py - cy) - (hy - kRadius);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - kRadius;
    };

    wxImage image(kHandleWidth, kHandleHeight);
    image.InitAlpha();
    for (int y = 0; y < kHandleHeight; ++y)
    {
        for (int x = 0; x < kHandleWidth; ++x)
        {
            const int sx = left ? x : kHandleWidth - 1 - x;  // drawn as a left cap, mirrored
            int inside = 0;
            for (int i = 0; i < kSamples; ++i)
                for (int j = 0; j < kSamples; ++j)
                    inside += distance(sx + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples) < 0;
            const double coverage = double(inside) / (kSamples * kSamples);

            const double t = double(y) / (kHandleHeight - 1);
            double shade = 1.0 - 0.45 * t;  // lit from above
            const bool rim = distance(sx + 0.5, y + 0.5) > -1.0;
            const bool ridge = (sx == 2 || sx == 4) && y >= 2 && y <= kHandleHeight - 3;
            if (rim)
                shade = 0.62;
            else if (ridge)
                shade = 1.25;

            unsigned char r, g, b;
            if (active)
            {
                r = Clamp(255 * std::min(shade, 1.0));
                g = b = Clamp(shade > 1.0 ? 190 : (shade > 0.9 ? 110 * (shade - 0.9) / 0.1 : 0));
            }
            else
            {
                r = g = b = Clamp(153 * shade + (shade > 1.0 ? 30 : 25));
            }
            // Transparent pixels keep the cap's colour, so that a drawing
            // that ignores transparency still shows a plain square cap.
            image.SetRGB(x, y, r, g, b);
            image.SetAlpha(x, y, Clamp(255 * coverage));
        }
    }
    return image;
}
