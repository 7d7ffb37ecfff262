#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateFactory.h"
#include "Common/formats/TemplateImport.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/MirozanDumpBytes.h"
#include "tests/support/PavrekDumpBytes.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/PrivateStateFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace DumpEdits;

const wxString kDroppedMessage =
    "This template contains controls which will not work with this hardware.\n\nThese controls will not be loaded.";

std::vector<wxString> Names(const std::vector<CBaseControlState>& states)
{
    std::vector<wxString> names;
    for (const CBaseControlState& state : states)
        names.push_back(state.GetName());
    return names;
}

class OlderTemplateImport : public testing::Test
{
protected:
    // Imports a dump of an older model into a new Tessel template.
    void Import(const Bytes& dump)
    {
        bool converted = false;
        ASSERT_TRUE(ImportTemplate(Stream(dump), &m_destination, &converted));
        EXPECT_TRUE(converted);
    }

    // Keeps any data-error file out of the user's state folder.
    CPrivateStateFolder m_stateFolder;
    CTestHost m_host;
    CSarnixTemplate m_destination;
};

// A Kalvo record at the ID's place: name, type, and the byte of its
// controller number.
void PutKalvoControl(Bytes& dump, int id, const std::string& name, unsigned char type, unsigned char lsb = 0)
{
    const std::size_t at = KalvoDumpBytes::RecordOffset(id);
    PutText(dump, at, name);
    dump[at + 18] = type;
    dump[at + 23] = lsb;
}

TEST_F(OlderTemplateImport, AKalvoTemplate)
{
    Bytes dump = KalvoDumpBytes::FactoryDump();
    PutText(dump, 13, "Kalvo Lead");
    PutText(dump, 38, "Brelmark");
    dump[85] = 0x01;
    Put(dump, 96, {0x52, 0x04, 24, 48, 0x3C, 0x06});
    PutKalvoControl(dump, 0, "Play", 0x05);
    dump[KalvoDumpBytes::RecordOffset(0) + 21] = 0x02;
    PutKalvoControl(dump, 1, "Filter Cutoff", 0x01, 74);
    PutKalvoControl(dump, 2, "Press", 0x0C);
    PutKalvoControl(dump, 3, "Bank", 0x08);
    PutKalvoControl(dump, 4, "Pan", 0x01, 10);
    PutKalvoControl(dump, 31, "Kick", 0x06, 36);
    Import(dump);

    EXPECT_EQ(m_destination.GetName(), "Brelmark - Kalvo Lead");
    EXPECT_TRUE(m_destination.ZonesEnabled());
    const CKeyboardZone& zone = *m_destination.GetKeyboardZone(1);
    EXPECT_EQ(zone.Channel, 2);
    EXPECT_EQ(zone.ChannelGroup, kGroupOwn);
    EXPECT_EQ(zone.PortGroup, kGroupOwn);
    EXPECT_TRUE(zone.EnableUSBPort);
    EXPECT_FALSE(zone.EnableMIDIPort1);
    EXPECT_TRUE(zone.EnableMIDIPort2);
    EXPECT_EQ(zone.VelocityOffset, 4);
    EXPECT_EQ(zone.LowNote, 24);
    EXPECT_EQ(zone.HighNote, 48);
    EXPECT_EQ(zone.Transpose, 0x3C);
    EXPECT_FALSE(zone.PitchBend);
    EXPECT_TRUE(zone.ModWheel);
    EXPECT_TRUE(zone.AfterTouch);

    // Aftertouch and Bank Select are dropped, with one message for both.
    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, kDroppedMessage);
    EXPECT_EQ(Names(m_destination.GetImportedControls()), (std::vector<wxString>{"Play", "FltCut", "Pan", "Kick"}));
    EXPECT_EQ(m_destination.GetImportedControls()[1].GetLongName(), "Filter Cutoff");

    // A pot cannot send MMC: the first pot takes the next control that it
    // can send, and the note waits for a button that never comes.
    const CBaseControlState& first = *m_destination.GetControl(0);
    EXPECT_EQ(first.GetName(), "FltCut");
    EXPECT_EQ(first.GetControlType(), kControlTypeCC);
    EXPECT_EQ(first.GetMIDIControllerLSBNum(), 74);
    EXPECT_EQ(m_destination.GetControl(1)->GetName(), "Pan");
    EXPECT_EQ(m_destination.GetControl(2)->GetControlType(), kControlTypeDisabled);

    // What is left is a Tessel template of its own.
    const CSysExStream out = m_destination.ToSysEx();
    EXPECT_EQ(out.GetLength(), 4112);
    EXPECT_EQ(DetectTemplateModel(out), kTemplateModelSarnix);
    EXPECT_FALSE(m_destination.GetDataErrorMask().HasNonZeroByte());
}

TEST_F(OlderTemplateImport, AKalvoTemplateOfTheOldLayout)
{
    Bytes dump = KalvoDumpBytes::FactoryDump();
    PutText(dump, 13, "Old One         ");
    dump[126] = 0x00;
    // The zones flag three places down.
    dump[82] = 0x01;
    dump[85] = 0x00;
    Import(dump);
    EXPECT_EQ(m_destination.GetName(), "Unknown - Old One");
    EXPECT_TRUE(m_destination.ZonesEnabled());
}

TEST_F(OlderTemplateImport, APavrekTemplate)
{
    Bytes dump = PavrekDumpBytes::FactoryDump();
    PutText(dump, 13, "Pavrek Pad");
    PutText(dump, 30, "Brelmark");
    Put(dump, 199 + 20, {0x7F, 0x01, 10, 20, 0x30, 0x00});
    const auto putControl = [&dump](int id, const std::string& name, unsigned char type) {
        const std::size_t at = PavrekDumpBytes::RecordOffset(id);
        PutText(dump, at, name);
        dump[at + 16] = type;
    };
    putControl(0, "Cutoff Frequency", 0x01);
    putControl(1, "Bank", 0x08);
    putControl(93, "Kick", 0x06);
    putControl(PavrekDumpBytes::kNoID, "Hidden", 0x01);
    Import(dump);

    EXPECT_EQ(m_destination.GetName(), "Brelmark - Pavrek Pad");
    EXPECT_FALSE(m_destination.ZonesEnabled());
    const CKeyboardZone& zone = *m_destination.GetKeyboardZone(2);
    EXPECT_EQ(zone.Channel, 15);
    EXPECT_TRUE(zone.EnableUSBPort && zone.EnableMIDIPort1 && zone.EnableMIDIPort2);
    EXPECT_EQ(zone.LowNote, 10);
    EXPECT_EQ(zone.HighNote, 20);
    EXPECT_FALSE(zone.PitchBend || zone.ModWheel || zone.AfterTouch);

    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, kDroppedMessage);
    // The record of no control is not taken.
    EXPECT_EQ(Names(m_destination.GetImportedControls()), (std::vector<wxString>{"CutFreq", "Kick"}));
    EXPECT_EQ(m_destination.GetControl(0)->GetName(), "CutFreq");
}

TEST_F(OlderTemplateImport, AMirozanTemplate)
{
    Bytes dump = MirozanDumpBytes::FactoryDump();
    PutText(dump, 13, "Mirozan Keys");
    dump[13 + 25] = 0x03; // a device value its own repair would clear
    const auto putControl = [&dump](int id, const std::string& name, unsigned char type) {
        const std::size_t at = MirozanDumpBytes::RecordOffset(id);
        PutText(dump, at, name);
        dump[at + 16] = type;
    };
    putControl(0, "Press", 0x0B);
    putControl(1, "After", 0x0B);
    putControl(2, "Volume", 0x01);
    Import(dump);

    // No manufacturer in the dump: the default stays.
    EXPECT_EQ(m_destination.GetName(), "Unknown - Mirozan Keys");
    // No zones in the dump: the Tessel's own stay.
    EXPECT_FALSE(m_destination.ZonesEnabled());
    EXPECT_TRUE(m_destination.GetKeyboardZone(0)->IsActive());
    // Two aftertouch controls, one message; the Mirozan's repair does not run.
    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, kDroppedMessage);
    EXPECT_EQ(Names(m_destination.GetImportedControls()), (std::vector<wxString>{"Volume"}));
    EXPECT_EQ(m_destination.GetControl(0)->GetName(), "Volume");
}

// Where an older model's control record keeps the fields the test writes.
struct RecordLayout
{
    const char* model;
    Bytes dump;
    std::size_t (*recordOffset)(int id);
    std::size_t type;
    std::size_t offValue;
    std::size_t onValue;
    std::size_t snapshotOrCommand; // the snapshot value, or an MMC control's command
    std::size_t lsb;
};

void PrintTo(const RecordLayout& c, std::ostream* os)
{
    *os << c.model;
}

class ConvertedTemplate : public OlderTemplateImport, public testing::WithParamInterface<RecordLayout>
{
};

// Twenty-four CC controls fill the Tessel's continuous controls, one of them
// with a snapshot value above its range; then an MMC control whose command
// the older record also holds as its off value, which the Tessel's record
// has no place for. It lands on the first button.
TEST_P(ConvertedTemplate, IsRepairedOnceAndOpensAgainAsItWasSaved)
{
    const RecordLayout& layout = GetParam();
    Bytes dump = layout.dump;
    for (int id = 0; id < 24; ++id)
    {
        const std::size_t at = layout.recordOffset(id);
        // Appended, not "C" + to_string: the optimiser warns of an overlap
        // that cannot happen there.
        std::string name(1, 'C');
        name += std::to_string(id);
        PutText(dump, at, name);
        dump[at + layout.type] = 0x01;
        dump[at + layout.lsb] = static_cast<unsigned char>(id);
    }
    const std::size_t cc = layout.recordOffset(5);
    dump[cc + layout.offValue] = 10;
    dump[cc + layout.onValue] = 20;
    dump[cc + layout.snapshotOrCommand] = 100;
    const std::size_t mmc = layout.recordOffset(24);
    PutText(dump, mmc, "Play");
    dump[mmc + layout.type] = 0x05;
    dump[mmc + layout.offValue] = 0x02;
    dump[mmc + layout.snapshotOrCommand] = 0x02;
    Import(dump);

    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, "This template contained controls with settings outside their range.  These "
                                       "settings have been clamped inside the range of the control.");
    EXPECT_EQ(m_destination.GetControl(5)->GetSnapshotValue(), 20);
    const CBaseControlState& play = *m_destination.GetControl(24);
    EXPECT_EQ(play.GetName(), "Play");
    EXPECT_EQ(play.GetControlType(), kControlTypeMMC);
    EXPECT_EQ(play.GetMMCControlType(), static_cast<eMMCControl>(0x02));
    EXPECT_EQ(play.GetSnapshotValue(), play.GetOffValue());

    const CSysExStream saved = m_destination.ToSysEx();
    m_host.Messages.clear();
    CSarnixTemplate reopened;
    bool converted = true;
    ASSERT_TRUE(ImportTemplate(saved, &reopened, &converted));
    EXPECT_FALSE(converted);
    EXPECT_TRUE(m_host.Messages.empty());
    EXPECT_TRUE(reopened.IsSaved());
    EXPECT_EQ(reopened.ToSysEx(), saved);
}

INSTANTIATE_TEST_SUITE_P(
    OlderTemplateImport, ConvertedTemplate,
    testing::Values(RecordLayout{"Kalvo", KalvoDumpBytes::FactoryDump(), KalvoDumpBytes::RecordOffset, 18, 16, 17, 21, 23},
                    RecordLayout{"Pavrek", PavrekDumpBytes::FactoryDump(), PavrekDumpBytes::RecordOffset, 16, 17, 18, 25,
                                 23},
                    RecordLayout{"Mirozan", MirozanDumpBytes::FactoryDump(), MirozanDumpBytes::RecordOffset, 16, 17, 18,
                                 25, 23}),
    [](const auto& info) { return std::string(info.param.model); });

struct OlderDumpCase
{
    const char* model;
    eTemplateModel code;
    Bytes dump;
    std::size_t name;
    std::size_t record;
};

void PrintTo(const OlderDumpCase& c, std::ostream* os)
{
    *os << c.model;
}

class OlderDataErrors : public OlderTemplateImport, public testing::WithParamInterface<OlderDumpCase>
{
protected:
    Bytes ErrorFile() const { return m_stateFolder.Folder().Read("state/Tessel Editor/Tessel EditorSyxDiff.bin"); }
    bool HasErrorFile() const
    {
        return std::filesystem::exists(m_stateFolder.Folder().Path("state/Tessel Editor/Tessel EditorSyxDiff.bin"));
    }
};

// A converted dump's data errors are those of the dump as its own model
// reads it: none for a dump the model writes back as it is; a byte that the
// reader cleared as it came in, in a name or a record, is one, and offered.
TEST_P(OlderDataErrors, AreThoseOfTheDumpAsItsModelReadsIt)
{
    const OlderDumpCase& c = GetParam();
    m_host.SendDataErrors = true;
    ASSERT_TRUE(ImportTemplate(ReadStream(c.dump), &m_destination, nullptr));
    EXPECT_FALSE(HasErrorFile());
    EXPECT_TRUE(m_host.ErrorReports.empty());

    for (const std::size_t at : {c.name, c.record})
    {
        SCOPED_TRACE(testing::Message() << "byte " << at);
        Bytes mended = c.dump;
        mended[at] = 0x00;
        const std::unique_ptr<CEditorTemplate> own = CreateTemplateOfModel(c.code);
        int pos = 0;
        ASSERT_TRUE(own->FromSysEx(Stream(mended), &pos));
        // The cleared byte as it came against the byte its model saves.
        Bytes errors = own->GetDataErrorMask().Bytes();
        errors[at] = static_cast<unsigned char>(0xA5 ^ own->ToSysEx()[at]);

        m_host.ErrorReports.clear();
        Bytes dump = c.dump;
        dump[at] = 0xA5;
        CSarnixTemplate destination;
        bool converted = false;
        ASSERT_TRUE(ImportTemplate(ReadStream(dump), &destination, &converted));
        EXPECT_TRUE(converted);
        EXPECT_EQ(ErrorFile(), errors);
        EXPECT_EQ(m_host.ErrorReports.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OlderTemplateImport, OlderDataErrors,
    testing::Values(OlderDumpCase{"Kalvo", kTemplateModelKalvo, KalvoDumpBytes::FactoryDump(), 13 + 1,
                                  KalvoDumpBytes::RecordOffset(0) + 1},
                    OlderDumpCase{"Quenlo", kTemplateModelQuenlo, QuenloDumpBytes::FactoryDump(),
                                  QuenloDumpBytes::kSettings + 1, QuenloDumpBytes::RecordOffset(0) + 1},
                    OlderDumpCase{"Pavrek", kTemplateModelPavrek, PavrekDumpBytes::FactoryDump(), 13 + 1,
                                  PavrekDumpBytes::RecordOffset(0) + 1},
                    OlderDumpCase{"Mirozan", kTemplateModelMirozan, MirozanDumpBytes::FactoryDump(), 13 + 1,
                                  MirozanDumpBytes::RecordOffset(0) + 1}),
    [](const auto& info) { return std::string(info.param.model); });

class OlderTemplateRefused : public OlderTemplateImport, public testing::WithParamInterface<std::pair<const char*, Bytes>>
{
};

TEST_P(OlderTemplateRefused, LeavesTheDestinationAsItWas)
{
    m_destination.SetName("Mine");
    const Bytes before = m_destination.ToSysEx().Bytes();
    bool converted = false;
    EXPECT_FALSE(ImportTemplate(Stream(GetParam().second), &m_destination, &converted));
    EXPECT_TRUE(converted);
    EXPECT_EQ(m_destination.ToSysEx().Bytes(), before);
    EXPECT_TRUE(m_host.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    OlderTemplateImport, OlderTemplateRefused,
    testing::Values(std::pair{"a Kalvo dump one byte long", Resized(KalvoDumpBytes::FactoryDump(), 2833)},
                    std::pair{"a Pavrek dump whose header byte 4 is 01",
                              WithByte(PavrekDumpBytes::FactoryDump(), 4, 0x01)},
                    std::pair{"a Mirozan dump one byte short", Resized(MirozanDumpBytes::FactoryDump(), 1807)}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
} // namespace
