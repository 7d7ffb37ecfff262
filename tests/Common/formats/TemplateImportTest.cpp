#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateFactory.h"
#include "Common/formats/TemplateImport.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/PrivateStateFolder.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using SarnixDumpBytes::Bytes;
using SarnixDumpBytes::FactoryDump;

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

// A dump of the given length whose header carries bytes 4 and 5 as given.
Bytes DumpWith(unsigned char byte4, unsigned char model, std::size_t length)
{
    Bytes dump = SysExBytes::Message(length);
    const Bytes header{0xF0, 0x00, 0x3E, 0x71, byte4, model, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    std::copy(header.begin(), header.begin() + static_cast<long>(std::min(length, header.size())), dump.begin());
    return dump;
}

struct DetectionCase
{
    const char* title;
    Bytes dump;
    eTemplateModel model;
    const char* name;
};

void PrintTo(const DetectionCase& c, std::ostream* os)
{
    *os << c.title;
}

class ModelDetection : public testing::TestWithParam<DetectionCase>
{
};

TEST_P(ModelDetection, FromHeaderAndLength)
{
    CTestHost host;
    EXPECT_EQ(DetectTemplateModel(Stream(GetParam().dump)), GetParam().model);
    EXPECT_EQ(GetTemplateModelName(Stream(GetParam().dump)), GetParam().name);
}

Bytes WithByte(Bytes dump, std::size_t index, unsigned char byte)
{
    dump[index] = byte;
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    TemplateImport, ModelDetection,
    testing::Values(
        DetectionCase{"a Tessel dump", FactoryDump(), kTemplateModelSarnix, "Sarnix"},
        DetectionCase{"a Tessel header of any length", DumpWith(0x02, 0x03, 4111), kTemplateModelSarnix, "Sarnix"},
        DetectionCase{"model byte 04", DumpWith(0x02, 0x04, 1305), kTemplateModelQuenlo, "Quenlo"},
        DetectionCase{"model byte 05", DumpWith(0x02, 0x05, 1808), kTemplateModelMirozan, "Mirozan"},
        DetectionCase{"model byte 00", DumpWith(0x02, 0x00, 2832), kTemplateModelKalvo, "Kalvo"},
        DetectionCase{"model byte 00 at the Pavrek length", DumpWith(0x02, 0x00, 8208), kTemplateModelPavrek,
                      "Pavrek"},
        DetectionCase{"one byte short of the Pavrek length", DumpWith(0x02, 0x00, 8207), kTemplateModelKalvo,
                      "Kalvo"},
        DetectionCase{"one byte past the Pavrek length", DumpWith(0x02, 0x00, 8209), kTemplateModelKalvo, "Kalvo"},
        DetectionCase{"byte 4 is 01 at any length", DumpWith(0x01, 0x00, 100), kTemplateModelPavrek, "Pavrek"},
        DetectionCase{"an unknown model byte", DumpWith(0x02, 0x06, 4112), kTemplateModelNone, "Unknown"},
        DetectionCase{"another maker", WithByte(FactoryDump(), 3, 0x72), kTemplateModelNone, "Unknown"},
        DetectionCase{"byte 0 is not looked at", WithByte(FactoryDump(), 0, 0x00), kTemplateModelSarnix, "Sarnix"},
        DetectionCase{"shorter than a header", DumpWith(0x02, 0x03, 12), kTemplateModelNone, "Unknown"},
        DetectionCase{"empty", Bytes{}, kTemplateModelNone, "Unknown"}));

// Points the user's state folder at a private folder for the test.
class TemplateImport : public testing::Test
{
protected:
    std::filesystem::path ErrorFile() const { return m_folder.Path("state/Tessel Editor/Tessel EditorSyxDiff.bin"); }

    Bytes ReadErrorFile() const { return m_folder.Read("state/Tessel Editor/Tessel EditorSyxDiff.bin"); }

    CTestHost m_host;
    CPrivateStateFolder m_state;
    const CTempFolder& m_folder = m_state.Folder();
};

// A Tessel dump with bits the template does not hold: bit 1 of byte 110
// and a skipped zone byte.
Bytes DumpWithUnheldBits()
{
    Bytes dump = FactoryDump();
    dump[110] = 0x02;
    dump[111 + 9] = 0x31;
    return dump;
}

TEST_F(TemplateImport, ATesselDumpIsReadAsItIs)
{
    CSarnixTemplate destination;
    bool converted = true;
    Bytes dump = FactoryDump();
    dump[13] = 'B';
    ASSERT_TRUE(ImportTemplate(Stream(dump), &destination, &converted));
    EXPECT_FALSE(converted);
    EXPECT_EQ(destination.GetLocals()->GetName(), "Bntitled");
    EXPECT_EQ(destination.ToSysEx().Bytes(), dump);
    EXPECT_TRUE(m_host.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

TEST_F(TemplateImport, TheDumpIsRepairedAfterReading)
{
    CSarnixTemplate destination;
    destination.SetSaved(true);
    Bytes dump = FactoryDump();
    dump[68] = 0x00;
    bool converted = true;
    ASSERT_TRUE(ImportTemplate(Stream(dump), &destination, &converted));
    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, "Fixing broken template NUMCMN");
    // What is repaired is not what the file holds.
    EXPECT_FALSE(destination.IsSaved());
    EXPECT_EQ(destination.ToSysEx().Bytes(), FactoryDump());
}

TEST_F(TemplateImport, UnheldBitsAreWrittenToTheDataErrorFile)
{
    CSarnixTemplate destination;
    bool converted = true;
    ASSERT_TRUE(ImportTemplate(Stream(DumpWithUnheldBits()), &destination, &converted));

    Bytes mask(4112, 0);
    mask[110] = 0x02;
    mask[111 + 9] = 0x31;
    EXPECT_EQ(ReadErrorFile(), mask);
    EXPECT_EQ(destination.GetDataErrorMask().Bytes(), mask);
    // Not offered while the preference is off.
    EXPECT_TRUE(m_host.ErrorReports.empty());
    EXPECT_EQ(destination.ToSysEx().Bytes(), DumpWithUnheldBits());
}

TEST_F(TemplateImport, TheDataErrorFileIsOfferedWhenTheUserAllows)
{
    m_host.SendDataErrors = true;
    CSarnixTemplate destination;
    ASSERT_TRUE(ImportTemplate(Stream(DumpWithUnheldBits()), &destination, nullptr));
    ASSERT_EQ(m_host.ErrorReports.size(), 1u);
    const CTestHost::ErrorReport& report = m_host.ErrorReports[0];
    EXPECT_EQ(report.Message,
              "This template contains settings which cannot be processed properly.\n\n"
              "These settings will not be modified, so you can send this template back\nto your Tessel without "
              "corrupting it.\n\nTo avoid seeing this message again, uncheck \"Send template data errors to "
              "Brelmark\"\nin the preferences dialog.");
    EXPECT_EQ(report.AttachmentPath, wxString(ErrorFile().string()));
    EXPECT_EQ(report.Title, "Data Error");
    EXPECT_TRUE(m_host.Messages.empty());
}

struct ClearedByteCase
{
    const char* where;
    std::size_t offset;
};

void PrintTo(const ClearedByteCase& c, std::ostream* os)
{
    *os << c.where;
}

class ClearedHighByte : public TemplateImport, public testing::WithParamInterface<ClearedByteCase>
{
};

// A byte of 80h-FFh but F0 and F7 inside the message, which the reader of a
// file or of the device clears as it comes in: the template shows and saves
// the byte as it reads it, 0, and opens modified. Its data errors record
// exactly the bytes the save changes, each as read XOR saved: the cleared
// byte alone (not the rest of a name it ends), beside the bits the template
// does not hold elsewhere, which the save keeps.
TEST_P(ClearedHighByte, OpensModifiedAndIsOfferedAsADataError)
{
    m_host.SendDataErrors = true;
    const std::size_t at = GetParam().offset;
    Bytes base = DumpWithUnheldBits();
    DumpEdits::PutText(base, SarnixDumpBytes::RecordOffset(5), "Cutoff");
    for (const unsigned char value : {0x80, 0x93, 0xC5, 0xEF, 0xF1, 0xF8, 0xFF})
    {
        SCOPED_TRACE(testing::Message() << "byte " << at << " = " << std::hex << int{value});
        Bytes mended = base;
        mended[at] = 0x00;
        CSarnixTemplate asMended;
        ASSERT_TRUE(ImportTemplate(Stream(mended), &asMended, nullptr));
        m_host.ErrorReports.clear();
        m_host.Messages.clear();

        Bytes dump = base;
        dump[at] = value;
        CSarnixTemplate destination;
        destination.SetSaved(true);
        bool converted = true;
        ASSERT_TRUE(ImportTemplate(DumpEdits::ReadStream(dump), &destination, &converted));
        EXPECT_FALSE(converted);
        EXPECT_FALSE(destination.IsSaved());
        EXPECT_TRUE(destination.WasMendedOnReading());
        EXPECT_EQ(destination.BuildSysEx(), asMended.BuildSysEx());
        const Bytes saved = destination.ToSysEx().Bytes();
        EXPECT_EQ(saved, asMended.ToSysEx().Bytes());
        EXPECT_TRUE(m_host.Messages.empty());

        Bytes errors(SarnixDumpBytes::kLength, 0);
        errors[110] = 0x02;
        errors[111 + 9] = 0x31;
        errors[at] = static_cast<unsigned char>(value ^ saved[at]);
        EXPECT_EQ(saved[at], 0x00);
        EXPECT_EQ(destination.GetDataErrors().Bytes(), errors);
        EXPECT_EQ(ReadErrorFile(), errors);
        EXPECT_EQ(m_host.ErrorReports.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TemplateImport, ClearedHighByte,
    testing::Values(ClearedByteCase{"a header byte", 11}, ClearedByteCase{"the template's name", 13 + 3},
                    ClearedByteCase{"the manufacturer's name", 13 + 35 + 2},
                    ClearedByteCase{"the settings' velocity curve", 13 + 92},
                    ClearedByteCase{"the settings' groups", 13 + 87}, ClearedByteCase{"a zone", 111 + 10 + 3},
                    ClearedByteCase{"a drum time", 155 + 1}, ClearedByteCase{"the reserved gap", 187},
                    ClearedByteCase{"the end of the reserved gap", 418},
                    ClearedByteCase{"a control's name", SarnixDumpBytes::RecordOffset(5) + 2},
                    ClearedByteCase{"a control's number", SarnixDumpBytes::RecordOffset(5) + 17},
                    ClearedByteCase{"a spare record", 4109 - 41 + 30}, ClearedByteCase{"the byte before F7", 4110}),
    [](const testing::TestParamInfo<ClearedByteCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.where))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The same bytes built, not read, carry no cleared byte: a dump of the
// model as it is written opens saved, and writes no data-error file.
TEST_F(TemplateImport, ABuiltStreamHasNoClearedBytes)
{
    Bytes dump = FactoryDump();
    dump[13 + 3] = 0x93;
    CSarnixTemplate destination;
    destination.SetSaved(true);
    ASSERT_TRUE(ImportTemplate(Stream(dump), &destination, nullptr));
    EXPECT_FALSE(destination.WasMendedOnReading());
    EXPECT_EQ(destination.GetDataErrors(), destination.GetDataErrorMask());
}

TEST_F(TemplateImport, EachReportReplacesTheFile)
{
    CSarnixTemplate first;
    ASSERT_TRUE(ImportTemplate(Stream(DumpWithUnheldBits()), &first, nullptr));
    Bytes dump = FactoryDump();
    dump[111 + 7] = 0x01;
    CSarnixTemplate second;
    ASSERT_TRUE(ImportTemplate(Stream(dump), &second, nullptr));
    Bytes mask(4112, 0);
    mask[111 + 7] = 0x01;
    EXPECT_EQ(ReadErrorFile(), mask);
}

TEST_F(TemplateImport, AnUnwritableFileIsNotOffered)
{
    m_host.SendDataErrors = true;
    // A file where the editor's folder should be.
    m_folder.Write("state", {0x00});
    CSarnixTemplate destination;
    ASSERT_TRUE(ImportTemplate(Stream(DumpWithUnheldBits()), &destination, nullptr));
    EXPECT_TRUE(m_host.ErrorReports.empty());
}

TEST_F(TemplateImport, TheStateFolderDefaultsToTheHomeFolder)
{
    m_state.Environment().Unset("XDG_STATE_HOME");
    m_state.Environment().Set("HOME", m_folder.Path("home").string());
    EXPECT_EQ(GetDataErrorFilePath(),
              wxString(m_folder.Path("home/.local/state/Tessel Editor/Tessel EditorSyxDiff.bin").string()));

    // A relative folder is ignored.
    m_state.Environment().Set("XDG_STATE_HOME", "relative/state");
    EXPECT_TRUE(GetDataErrorFilePath().StartsWith("/"));
}

struct RefusedCase
{
    const char* title;
    Bytes dump;
    bool converted;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.title;
}

class TemplateImportRefused : public TemplateImport, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(TemplateImportRefused, LeavesTheDestinationAsItWas)
{
    CSarnixTemplate destination;
    int pos = 0;
    const Bytes loaded = DumpWithUnheldBits();
    ASSERT_TRUE(destination.FromSysEx(Stream(loaded), &pos));
    destination.SetName("Mine");
    destination.SetHasFile(true);
    destination.SetFileName("/tmp/mine.syx");
    destination.SetSaved(true);
    const Bytes before = destination.ToSysEx().Bytes();

    bool converted = !GetParam().converted;
    EXPECT_FALSE(ImportTemplate(Stream(GetParam().dump), &destination, &converted));
    EXPECT_EQ(converted, GetParam().converted);
    EXPECT_EQ(destination.ToSysEx().Bytes(), before);
    EXPECT_EQ(destination.GetLoadedDump().Bytes(), loaded);
    EXPECT_EQ(destination.GetLocals()->GetName(), "Mine");
    EXPECT_EQ(destination.GetFileName(), "/tmp/mine.syx");
    EXPECT_TRUE(destination.IsSaved());
    EXPECT_TRUE(m_host.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

Bytes Shorter(Bytes dump)
{
    dump.erase(dump.begin() + 200);
    return dump;
}

Bytes Longer(Bytes dump)
{
    dump.insert(dump.begin() + 200, 0x00);
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    TemplateImport, TemplateImportRefused,
    testing::Values(RefusedCase{"a Tessel dump one byte short", Shorter(FactoryDump()), false},
                    RefusedCase{"a Tessel dump one byte long", Longer(FactoryDump()), false},
                    RefusedCase{"a Tessel header with byte 6 7E", WithByte(FactoryDump(), 6, 0x7E), false},
                    RefusedCase{"another maker", WithByte(FactoryDump(), 2, 0x3F), true},
                    // A model the editor has no format for.
                    RefusedCase{"an unknown model byte", DumpWith(0x02, 0x06, 4112), true},
                    RefusedCase{"no message at all", Bytes{}, true}));

TEST(TemplateFactory, MakesTheTemplatesOfTheModelsItKnows)
{
    CTestHost host;
    const std::unique_ptr<CEditorTemplate> sarnix = CreateTemplateOfModel(kTemplateModelSarnix);
    ASSERT_NE(sarnix, nullptr);
    EXPECT_EQ(sarnix->ToSysEx().Bytes(), FactoryDump());
    EXPECT_EQ(CreateTemplateOfModel(kTemplateModelNone), nullptr);
}
} // namespace
