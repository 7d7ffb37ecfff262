#include "Common/model/DeviceOS.h"

#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using namespace SysExBytes;

// One message of an image: marker in byte 7, version bytes in 9 and 10.
Bytes ImageMessage(unsigned char marker, std::size_t length = 16, unsigned char first = 0x11,
                   unsigned char second = 0x02)
{
    Bytes bytes = Message(length);
    if (length > 7)
        bytes[7] = marker;
    if (length > 10)
    {
        bytes[9] = first;
        bytes[10] = second;
    }
    return bytes;
}

struct MarkerCase
{
    const char* name;
    std::vector<unsigned char> markers;
    bool valid;
};

void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageMarkers : public testing::TestWithParam<MarkerCase>
{
};

TEST_P(ImageMarkers, IsValid)
{
    CDeviceOS image;
    for (unsigned char marker : GetParam().markers)
        image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(marker))));
    EXPECT_EQ(image.IsValid(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageMarkers,
                         testing::Values(MarkerCase{"FirstMiddleLast", {0x7F, 0x7E, 0x7D}, true},
                                         MarkerCase{"FirstLast", {0x7F, 0x7D}, true},
                                         MarkerCase{"ManyMiddles", {0x7F, 0x7E, 0x7E, 0x7E, 0x7D}, true},
                                         MarkerCase{"LastInTheMiddle", {0x7F, 0x7D, 0x7D}, false},
                                         MarkerCase{"FirstInTheMiddle", {0x7F, 0x7F, 0x7D}, false},
                                         MarkerCase{"NoLast", {0x7F, 0x7E}, false},
                                         MarkerCase{"NoFirst", {0x7E, 0x7E, 0x7D}, false},
                                         MarkerCase{"SingleFirst", {0x7F}, false},
                                         MarkerCase{"SingleLast", {0x7D}, false},
                                         MarkerCase{"Empty", {}, false}),
                         [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST(DeviceOS, MessageTooShortForItsMarkerIsInvalid)
{
    CDeviceOS image;
    image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(0x7F))));
    image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(0x7E, 7))));
    image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(0x7D))));
    EXPECT_FALSE(image.IsValid());
}

TEST(DeviceOS, ReadsAnImageWithItsVersion)
{
    CTempFolder folder;
    const Bytes first = ImageMessage(0x7F, 300, 0x7F, 0x7F);
    const Bytes middle = ImageMessage(0x7E, 300);
    const Bytes last = ImageMessage(0x7D, 20);
    folder.Write("os.syx", Concat({Text("header text"), first, middle, Text("\r\n"), last}));

    CDeviceOS image;
    ASSERT_TRUE(image.ReadFromFile(folder.File("os.syx")));
    ASSERT_EQ(image.GetMessages().size(), 3u);
    EXPECT_EQ(image.GetMessages()[1].Bytes(), middle);
    EXPECT_TRUE(image.HasVersion());
    EXPECT_EQ(image.GetVersion().ToString(), "15.7.127");
}

TEST(DeviceOS, RefusesWhatIsNotAnImage)
{
    CTempFolder folder;
    folder.Write("empty.syx", {});
    folder.Write("one.syx", ImageMessage(0x7F));
    folder.Write("wrong.syx", Concat({ImageMessage(0x7F), ImageMessage(0x7D), ImageMessage(0x7D)}));
    for (const char* name : {"empty.syx", "one.syx", "wrong.syx", "missing.syx"})
    {
        CDeviceOS image;
        EXPECT_FALSE(image.ReadFromFile(folder.File(name))) << name;
    }
}

TEST(DeviceOS, VersionNeedsElevenBytesInTheFirstMessage)
{
    CDeviceOS image;
    EXPECT_FALSE(image.HasVersion());
    EXPECT_EQ(image.GetVersion(), COSVersion());

    // Ten bytes: the marker is there, the second version byte is not, and
    // the image still passes its marker test.
    image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(0x7F, 10))));
    image.GetMessages().push_back(CSysExStream(std::span<const unsigned char>(ImageMessage(0x7D))));
    EXPECT_TRUE(image.IsValid());
    EXPECT_FALSE(image.HasVersion());
    EXPECT_EQ(image.GetVersion(), COSVersion());

    // Eleven bytes are enough.
    image.GetMessages()[0] = CSysExStream(std::span<const unsigned char>(ImageMessage(0x7F, 11, 0x11, 0x02)));
    EXPECT_TRUE(image.HasVersion());
    EXPECT_EQ(image.GetVersion().ToString(), "2.1.02");
}
}
