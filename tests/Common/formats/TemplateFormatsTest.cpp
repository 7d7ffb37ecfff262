// What every model's template class must do alike: write its factory dump
// when new, find its controls by kind, and refuse a dump that is not its
// own without changing.
#include "Common/formats/KalvoTemplate.h"
#include "Common/formats/MirozanTemplate.h"
#include "Common/formats/PavrekTemplate.h"
#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateFactory.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/MirozanDumpBytes.h"
#include "tests/support/OlderFormatChecks.h"
#include "tests/support/PavrekDumpBytes.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace
{
using namespace DumpEdits;
using SysExBytes::Slice;

struct Block
{
    const char* title;
    std::size_t offset;
    std::size_t length;
};

struct RefusedCase
{
    const char* title;
    Bytes dump;
    int pos;
};

// One format as the tests know it, written out by hand.
struct Format
{
    eTemplateModel model;
    Bytes factoryDump;
    int length;
    const char* name; // of a new template
    // The dump's blocks, then its control records.
    std::vector<Block> blocks;
    std::size_t firstRecord;
    std::size_t recordLength;
    int recordCount;
    int maxControlID;
    bool (*isPot)(int id);
    // IDs past the highest that are no control either.
    std::vector<int> noControl;
    int zoneCount;
    bool hasGroups;
    std::vector<RefusedCase> refused;
};

template <class Template>
Format FormatOf();

template <>
Format FormatOf<CSarnixTemplate>()
{
    const Bytes dump = SarnixDumpBytes::FactoryDump();
    Bytes shorter = dump;
    shorter.erase(shorter.begin() + 200);
    Bytes longer = dump;
    longer.insert(longer.begin() + 200, 0x00);
    return {kTemplateModelSarnix, dump, 4112, "Unknown - Untitled",
            {{"header", 0, 13}, {"settings", 13, 96}, {"bytes 109, 110", 109, 2}, {"zones", 111, 40},
             {"template bytes and gap", 151, 268}, {"trailer", 4109, 3}},
            419, 41, 90, 85,
            [](int id) { return id <= 23 || (id >= 63 && id <= 69) || id >= 78; },
            {86, 89}, 4, true,
            {{"one byte short", shorter, 0},
             {"one byte long", longer, 0},
             {"empty", Bytes{}, 0},
             {"header byte 6 is 7E", WithByte(dump, 6, 0x7E), 0},
             {"another maker", WithByte(dump, 3, 0x72), 0},
             {"the Kalvo model byte", WithByte(dump, 5, 0x00), 0},
             {"header byte 4 is 01", WithByte(dump, 4, 0x01), 0},
             {"a read position past its start", SysExBytes::Concat({{0x01, 0x02}, dump, {0x00}}), 2},
             {"a negative read position", dump, -1}}};
}

template <>
Format FormatOf<CKalvoTemplate>()
{
    const Bytes dump = KalvoDumpBytes::FactoryDump();
    return {kTemplateModelKalvo, dump, 2832, "Unknown - Untitled",
            {{"header", 0, 13}, {"settings", 13, 41}, {"step counts", 54, 30}, {"zones", 84, 42},
             {"marker and reserved bytes", 126, 19}, {"trailer", 2829, 3}},
            145, 44, 61, 60,
            [](int id) { return id <= 30; },
            {61}, 4, false,
            {{"2831 bytes", Resized(dump, 2831), 0},
             {"2833 bytes", Resized(dump, 2833), 0},
             {"another maker", WithByte(dump, 2, 0x3F), 0},
             {"header byte 4 is 01", WithByte(dump, 4, 0x01), 0},
             {"the Quenlo model byte", WithByte(dump, 5, 0x04), 0},
             {"header byte 6 is 7E", WithByte(dump, 6, 0x7E), 0},
             {"a read position inside the dump", dump, 1},
             {"a read position past the end", dump, 4000},
             {"a negative read position", dump, -1}}};
}

template <>
Format FormatOf<CQuenloTemplate>()
{
    const Bytes dump = QuenloDumpBytes::FactoryDump();
    return {kTemplateModelQuenlo, dump, 1305, "Untitled",
            {{"header", 0, 6}, {"settings", 6, 24}, {"F7", 1304, 1}},
            30, 26, 49, 48,
            [](int id) { return id <= 17 || (id >= 42 && id <= 47); },
            {49}, 0, false,
            {{"one byte short", Resized(dump, 1304), 0},
             {"the Mirozan's model byte", WithByte(dump, 5, 0x05), 0},
             {"byte 4 other than 02", WithByte(dump, 4, 0x01), 0},
             {"another maker", WithByte(dump, 2, 0x3F), 0},
             {"empty", Bytes{}, 0},
             {"a read position inside the dump", dump, 4},
             {"a negative read position", dump, -1}}};
}

template <>
Format FormatOf<CPavrekTemplate>()
{
    const Bytes dump = PavrekDumpBytes::FactoryDump();
    return {kTemplateModelPavrek, dump, 8208, "Unknown - Untitled",
            {{"header", 0, 13}, {"settings", 13, 40}, {"audio", 53, 16}, {"effects", 69, 128},
             {"zones", 197, 42}, {"gap", 239, 166}, {"trailer", 8205, 3}},
            405, 52, 150, 148,
            [](int id) { return id <= 92; },
            {149, 150}, 4, false,
            {{"8207 bytes", Resized(dump, 8207), 0},
             {"8209 bytes", Resized(dump, 8209), 0},
             {"header byte 4 is 01", WithByte(dump, 4, 0x01), 0},
             {"the Mirozan model byte", WithByte(dump, 5, 0x05), 0}}};
}

template <>
Format FormatOf<CMirozanTemplate>()
{
    const Bytes dump = MirozanDumpBytes::FactoryDump();
    return {kTemplateModelMirozan, dump, 1808, "Untitled",
            {{"header", 0, 13}, {"settings", 13, 37}, {"gap", 50, 135}, {"trailer", 1805, 3}},
            185, 30, 54, 50,
            [](int id) { return id <= 21 || (id >= 44 && id <= 49); },
            {51, 53}, 0, false,
            {{"1807 bytes", Resized(dump, 1807), 0},
             {"1809 bytes", Resized(dump, 1809), 0},
             {"header bytes 4 and 5 are 02 00", WithByte(dump, 5, 0x00), 0},
             {"header byte 4 is 01", WithByte(dump, 4, 0x01), 0},
             {"another maker", WithByte(dump, 1, 0x01), 0}}};
}

template <class Template>
class TemplateFormat : public testing::Test
{
protected:
    CTestHost host;
    const Format format = FormatOf<Template>();
};

using Templates = testing::Types<CSarnixTemplate, CKalvoTemplate, CQuenloTemplate, CPavrekTemplate, CMirozanTemplate>;
TYPED_TEST_SUITE(TemplateFormat, Templates);

TYPED_TEST(TemplateFormat, ANewTemplateWritesTheFactoryDump)
{
    const Format& format = this->format;
    const TypeParam templ;
    const Bytes dump = templ.ToSysEx().Bytes();
    const Bytes& expected = format.factoryDump;
    ASSERT_EQ(dump.size(), static_cast<std::size_t>(format.length));
    // Block by block first, so that a failure names the block.
    for (const Block& block : format.blocks)
        EXPECT_EQ(Slice(dump, block.offset, block.length), Slice(expected, block.offset, block.length)) << block.title;
    for (int k = 0; k < format.recordCount; ++k)
    {
        const std::size_t offset = format.firstRecord + format.recordLength * static_cast<std::size_t>(k);
        EXPECT_EQ(Slice(dump, offset, format.recordLength), Slice(expected, offset, format.recordLength))
            << "record " << k;
    }
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(templ.GetLength(), format.length);
    EXPECT_EQ(templ.GetName(), format.name);
    EXPECT_EQ(templ.GetLocals()->GetName(), "Untitled");
    EXPECT_EQ(templ.GetLocals()->GetMfrName(), "Unknown");
    EXPECT_TRUE(templ.IsSaved());
}

// Built over memory full of one pattern: a field the constructor leaves
// undefined would show in the dump.
TYPED_TEST(TemplateFormat, EveryByteOfANewTemplateIsDefined)
{
    for (const unsigned char pattern : {0x00, 0x5A, 0xFF})
    {
        alignas(TypeParam) unsigned char memory[sizeof(TypeParam)];
        std::memset(memory, pattern, sizeof memory);
        auto* templ = new (memory) TypeParam;
        EXPECT_EQ(templ->ToSysEx().Bytes(), this->format.factoryDump) << int(pattern);
        templ->~TypeParam();
    }
}

TYPED_TEST(TemplateFormat, TheFactoryMakesIt)
{
    const std::unique_ptr<CEditorTemplate> templ = CreateTemplateOfModel(this->format.model);
    ASSERT_NE(dynamic_cast<TypeParam*>(templ.get()), nullptr);
    EXPECT_EQ(templ->ToSysEx().Bytes(), this->format.factoryDump);
}

TYPED_TEST(TemplateFormat, ControlIDsByKind)
{
    const Format& format = this->format;
    TypeParam templ;
    EXPECT_EQ(templ.GetMaxControlID(), format.maxControlID);
    OlderFormatChecks::ExpectControlKinds(templ, format.isPot);
    for (int id : format.noControl)
        EXPECT_EQ(templ.GetControl(id), nullptr) << id;
    EXPECT_EQ(templ.GetGroups() != nullptr, format.hasGroups);

    for (int index = 0; index < format.zoneCount; ++index)
    {
        const CKeyboardZone* zone = templ.GetKeyboardZone(index);
        ASSERT_NE(zone, nullptr) << index;
        // Zone 0 on, the others off. The second null check keeps GCC 12 at
        // -O3 from calling the models without zones a null call.
        EXPECT_EQ(zone && zone->IsActive(), index == 0) << index;
    }
    EXPECT_EQ(templ.GetKeyboardZone(format.zoneCount), nullptr);
    EXPECT_EQ(templ.GetKeyboardZone(-1), nullptr);
    EXPECT_FALSE(templ.ZonesEnabled());
    // A model without zones cannot switch them on.
    templ.EnableZones(true);
    EXPECT_EQ(templ.ZonesEnabled(), format.zoneCount > 0);
}

TYPED_TEST(TemplateFormat, ARefusedDumpChangesNothing)
{
    for (const RefusedCase& c : this->format.refused)
    {
        TypeParam templ;
        templ.SetName("Kept");
        templ.GetControl(0)->SetName("Kept");
        const Bytes before = templ.ToSysEx().Bytes();
        int pos = c.pos;
        EXPECT_FALSE(templ.FromSysEx(Stream(c.dump), &pos)) << c.title;
        EXPECT_EQ(pos, c.pos) << c.title;
        EXPECT_EQ(templ.ToSysEx().Bytes(), before) << c.title;
        EXPECT_TRUE(templ.GetLoadedDump().empty()) << c.title;
        EXPECT_TRUE(templ.GetDataErrorMask().empty()) << c.title;
    }
}
} // namespace
