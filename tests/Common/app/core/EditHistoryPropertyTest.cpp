// Random sequences of every kind of edit, built the way the panels, the
// clipboard and the template dialogs build them, with names and values a
// person can enter: undoing all of them gives back the bytes the template
// started with, redoing them the bytes after, and a template that says it
// is saved holds exactly the bytes it was saved with. Every load, the
// first and each reopening, marks the template saved exactly when it saves
// the bytes it read. Saved and opened again, a template shows every field
// of its settings, port groups and zones as it showed them and says nothing
// but what a repair says; where the edits are only those a person is
// offered (no edit of a field a panel shows closed, a drag only between
// controls that take each other's states), it also shows every control as
// the settings window showed it and saves the same bytes.

#include "Common/app/Clipboard.h"
#include "Common/app/PasteCommand.h"
#include "Common/app/Selection.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/EnableZonesCommand.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/MetaCommand.h"
#include "Common/model/SetKeyboardZoneCommand.h"
#include "Common/model/SetTemplateGroupsCommand.h"
#include "Common/model/SetTemplateLocalsCommand.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/PrivateStateFolder.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/ShowcaseTemplate.h"
#include "tests/support/TestHost.h"
#include "tests/support/UnheldBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

constexpr unsigned kSeed = 20240611;
// The manufacturer name field's length.
constexpr int kMaxManufacturerNameLength = 13;
constexpr int kSequences = 2000;
constexpr int kMaxCommands = 30;
constexpr int kWanderSteps = 20;

// The host as the main window is: showing a control in the settings window
// or selecting it on the panel makes a new handle of it, as the window's
// copy and the panel's selection do.
class CWindowLikeHost : public CTestHost
{
public:
    void ShowControlInEditWindow(const CPlacedControl& control, bool) override { m_shown = control.CreateCopy(); }
    void SelectControlOnPanel(int id, bool select) override
    {
        if (select && Template)
            m_selected = CPlacedControl(id, Template->GetControl(id)).CreateCopy();
    }

    CEditorTemplate* Template = nullptr;

private:
    std::unique_ptr<CPlacedControl> m_shown;
    std::unique_ptr<CPlacedControl> m_selected;
};

// A dump to start from, by name; an empty dump is a new template.
struct SSource
{
    std::string Name;
    Bytes Dump;
};

Bytes FactoryBankEntry(int index)
{
    const char* sources = std::getenv("TESSEL_SOURCE_DIR");
    std::ifstream file(std::string(sources ? sources : ".") + "/resources/FactorySettings.blk", std::ios::binary);
    const Bytes bank{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t length = SarnixDumpBytes::kLength;
    if (bank.size() < (static_cast<std::size_t>(index) + 1) * length)
        return {};
    const auto start = bank.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(index) * length);
    return Bytes(start, start + static_cast<std::ptrdiff_t>(length));
}

// The factory dump with controls whose stored bytes a setter would change:
// a CC momentary button with snapshot 100, a CC pot with its invert bit set
// against its range, MMC buttons with a stray byte 9 and device 127, a note
// button that steps, and unheld bits in a disabled record.
Bytes EditedDump()
{
    using SarnixDumpBytes::RecordOffset;
    Bytes d = SarnixDumpBytes::FactoryDump();
    const std::size_t button = RecordOffset(30);
    d[button + 8] = 0x01;
    d[button + 13] = 0x04;
    d[button + 21] = 0x64;
    const std::size_t pot = RecordOffset(0);
    d[pot + 8] = 0x01;
    d[pot + 14] = 0x58;
    d[pot + 21] = 0x40;
    for (int id = 56; id <= 61; ++id)
    {
        const std::size_t mmc = RecordOffset(id);
        d[mmc + 8] = 0x05;
        d[mmc + 9] = 0x17;
        d[mmc + 10] = static_cast<unsigned char>(id - 55);
        d[mmc + 19] = 0x7F;
    }
    const std::size_t note = RecordOffset(24);
    d[note + 8] = 0x06;
    d[note + 10] = 0x3C;
    d[note + 13] = 0x10;
    d[RecordOffset(40) + 13] = 0x60;
    // An encoder that left the 14-bit format with high 16383 and low 9000.
    const std::size_t encoder = RecordOffset(9);
    d[encoder + 8] = 0x01;
    d[encoder + 9] = 0x46;
    d[encoder + 10] = 0x28;
    d[encoder + 11] = 0x7F;
    d[encoder + 12] = 0x7F;
    d[encoder + 21] = 0x28;
    d[encoder + 20] = 0x46;
    return d;
}

// A template with something on every kind of control, as saved.
Bytes ShowcaseDump()
{
    CSarnixTemplate t;
    ShowcaseTemplate::Fill(t);
    return t.ToSysEx().Bytes();
}

Bytes QuenloDump()
{
    using QuenloDumpBytes::Record;
    QuenloDumpBytes::Settings settings;
    settings.name = "Quenlo Mix";
    const Record cutoff{0x01, 0x00, 0x4A, 0x00, 0x00, 0x00, 0x7F, 0x02, 0x01, 0x40, "Filter Cutoff"};
    Record kick;
    kick.type = 0x05;
    kick.name = "Kick Drum";
    Record volume;
    volume.type = 0x01;
    volume.name = "Master Volume";
    Record play;
    play.type = 0x04;
    play.name = "Play";
    return QuenloDumpBytes::Dump(settings, {{0, cutoff}, {1, kick}, {4, volume}, {18, play}, {19, cutoff}});
}

// The factory dump with bytes that a load repairs: the record count and
// length, a row select byte and byte 109.
Bytes RepairedDump()
{
    Bytes d = SarnixDumpBytes::FactoryDump();
    d[SarnixDumpBytes::kSettings + 55] = 0x00;
    d[SarnixDumpBytes::kSettings + 56] = 0x28;
    d[SarnixDumpBytes::kSettings + 70] = 0x7F;
    d[109] = 0x00;
    return d;
}

// The factory dump with a snapshot value above its range, which a load
// clamps.
Bytes ClampedDump()
{
    Bytes d = SarnixDumpBytes::FactoryDump();
    const std::size_t pot = SarnixDumpBytes::RecordOffset(3);
    d[pot + 8] = 0x01;
    d[pot + 12] = 0x64;
    d[pot + 21] = 0x7F;
    return d;
}

// A keyboard channel that follows the common group over channel bits left
// in its byte.
Bytes WithKeyboardChannelByte(Bytes d, unsigned char byte)
{
    d[SarnixDumpBytes::kSettings + 86] = byte;
    return d;
}

std::vector<SSource> Sources()
{
    std::vector<SSource> sources = {
        {"new template", {}},
        {"factory dump", SarnixDumpBytes::FactoryDump()},
        {"edited dump", EditedDump()},
        {"dump repaired while loading", RepairedDump()},
        {"dump clamped while loading", ClampedDump()},
        {"factory dump whose keyboard channel follows over bits left", 
         WithKeyboardChannelByte(SarnixDumpBytes::FactoryDump(), 0x16)},
        {"edited dump whose keyboard channel follows over bits left", WithKeyboardChannelByte(EditedDump(), 0x7F)},
        {"showcase dump", ShowcaseDump()},
        {"converted Quenlo dump", QuenloDump()},
        {"converted Kalvo dump", KalvoDumpBytes::FactoryDump()},
        // Every bit the reader does not hold set: what saving keeps through
        // edits must come back whole when they are undone.
        {"varied dump with every unheld bit", UnheldBits::SaturatedDump()},
        {"edited dump with every unheld bit", UnheldBits::WithEveryUnheldBitSet(EditedDump())},
    };
    for (int index : {0, 5, 17, 32})
    {
        Bytes entry = FactoryBankEntry(index);
        EXPECT_EQ(entry.size(), SarnixDumpBytes::kLength) << "factory bank entry " << index << " not found";
        sources.push_back({"factory bank entry " + std::to_string(index), std::move(entry)});
    }
    return sources;
}

// What a name field takes, typed or pasted: these characters, up to its
// length (a paste keeps what typing it would have left).
const std::string kNameCharacters =
    "0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz !#$%&'()*+,-./:;<>?@\"=";

// The messages a SysEx control gets, as typed into its panel.
const char* const kSysExTexts[] = {"43 DV", "41 10 42 12 DV 00", "7E 7F 09 01 DV"};

// The types the settings window's Type choice offers a control.
std::vector<eMIDIControlType> TypesOffered(int id)
{
    const IEditorHost& host = GetEditorHost();
    std::vector<eMIDIControlType> types = {kControlTypeDisabled, kControlTypeCC, kControlTypeNRPN, kControlTypeRPN};
    if (host.HasSysExControls())
        types.push_back(kControlTypeSysEx);
    if (host.IsButtonID(id))
    {
        types.insert(types.end(), {kControlTypeProgramChange, kControlTypeMMC,
                                   host.IsDrumPad(id) ? kControlTypeDrumNote : kControlTypeNoteOnOff});
    }
    else
    {
        if (host.CanSendPitchBend(id))
            types.push_back(kControlTypePitchBend);
        if (host.CanSendAftertouch(id))
            types.push_back(kControlTypeAftertouch);
    }
    return types;
}

// The panels of the settings window's stack for a control of this kind and
// type, below the generic panel that every control has.
struct SPanels
{
    bool Channel = false;
    bool CC = false;
    bool NRPN = false;
    bool SysEx = false;
    bool Snapshot = false;
    bool Button = false;
    bool Pot = false;
    bool MMC = false;
    bool Note = false;
    bool Drum = false;
    // The drum note panel's times, which only the drum pads have.
    bool DrumTimes = false;
};

SPanels PanelsOf(int id, eMIDIControlType type)
{
    const IEditorHost& host = GetEditorHost();
    const bool button = host.IsButtonID(id);
    SPanels p;
    p.CC = type == kControlTypeCC;
    p.NRPN = type == kControlTypeNRPN || type == kControlTypeRPN;
    p.SysEx = type == kControlTypeSysEx;
    const bool valued = p.CC || p.NRPN || p.SysEx;
    p.Channel = type != kControlTypeDisabled && type != kControlTypeSysEx && type != kControlTypeMMC;
    p.Snapshot = valued || (button && type == kControlTypeProgramChange);
    p.Button = button && (valued || type == kControlTypeProgramChange);
    p.Pot = !button && (valued || type == kControlTypePitchBend);
    p.MMC = button && type == kControlTypeMMC;
    p.Note = button && (type == kControlTypeNoteOnOff || type == kControlTypeNoteOnOffAlt);
    p.Drum = button && type == kControlTypeDrumNote;
    p.DrumTimes = p.Drum && host.IsDrumPad(id);
    return p;
}

// The snapshot field takes a value only where it is shown and open: a plain
// button sends its low value.
bool SnapshotFieldOpen(int id, const CBaseControlState& s)
{
    return PanelsOf(id, s.GetControlType()).Snapshot &&
           (!GetEditorHost().IsButtonID(id) || s.Action != kButtonActionNormal);
}

// One edit, and what it is for the report of a failing sequence.
struct SEdit
{
    std::unique_ptr<ICommand> Command;
    std::string What;
};

// Makes random edits of one template as the program's panels, clipboard
// and dialogs make them.
class CRandomEdits
{
public:
    // Every edit a command takes, or only those the panels, the drag and
    // the menus offer a person.
    CRandomEdits(CEditorTemplate& editorTemplate, std::mt19937& random, bool onlyOffered)
        : m_template(editorTemplate), m_random(random), m_onlyOffered(onlyOffered)
    {
    }

    SEdit Next()
    {
        const int kind = Pick(100);
        if (kind < 62)
            return ControlEdit();
        if (kind < 78)
            return ClipboardEdit();
        if (kind < 86)
            return ZoneEdit();
        if (kind < 92)
            return SettingsEdit();
        if (kind < 97)
            return GroupsEdit();
        return ImportedEdit();
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    // The highest low or high value the control's panels take: 14 bits only
    // in a pot's 14-bit display.
    int HighestValue(const CBaseControlState& s, const SPanels& p) const
    {
        return (p.Pot || !m_onlyOffered) && s.GetDisplayFormat() == kDisplayFormat14Bit ? 16383 : 127;
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // A name as a person leaves it in a field of that length, typed or
    // pasted: often full, often with blanks inside or at its end.
    std::string PersonName(int length)
    {
        const int chars = Pick(4) == 0 ? length : Between(0, length);
        std::string name;
        for (int i = 0; i < chars; ++i)
        {
            const bool blank = Pick(5) == 0;
            name += blank ? ' ' : kNameCharacters[static_cast<std::size_t>(Pick(static_cast<int>(kNameCharacters.size())))];
        }
        // Blanks left at the end, up to the field's length.
        const int trailing = Coin() ? Between(1, 3) : 0;
        for (int i = 0; i < trailing && static_cast<int>(name.size()) < length; ++i)
            name += ' ';
        return name;
    }
    bool Coin() { return Pick(2) == 1; }
    template <class T>
    T OneOf(std::initializer_list<T> values)
    {
        return *(values.begin() + Pick(static_cast<int>(values.size())));
    }

    // The handle as the device panel makes it for a button.
    CPlacedControl Handle(int id) { return CPlacedControl(id, m_template.GetControl(id)); }

    // An edit of a control as its panels make it; where only offered edits
    // are made, a field a panel does not show, or shows closed, takes none.
    SEdit ControlEdit()
    {
        const IEditorHost& host = GetEditorHost();
        const int id = Pick(86);
        // Each panel edits through its own copy of the selected control.
        const CPlacedControl selected = Handle(id);
        const std::unique_ptr<CPlacedControl> panel = selected.CreateCopy();
        const CPlacedControl& c = *panel;
        const CBaseControlState& s = *c.GetState();
        const eMIDIControlType type = s.GetControlType();
        const SPanels p = PanelsOf(id, type);
        const bool ownPorts = type != kControlTypeDisabled && s.GetMIDIPortGroup() == kGroupOwn;
        const bool normal = s.Action == kButtonActionNormal;
        const std::string on = " of control " + std::to_string(id);
        const int low = std::min(s.GetOffValue(), s.GetOnValue());
        const int high = std::max(s.GetOffValue(), s.GetOnValue());
        switch (Pick(25))
        {
        case 0:
        {
            if (m_onlyOffered && type == kControlTypeMMC && !host.CanNameMMCControls())
                break;
            const std::string name = PersonName(host.GetMaxControlNameLength());
            return {std::make_unique<CSetNameCommand>(c, wxString(name), true), "name \"" + name + "\"" + on};
        }
        case 1:
        {
            const std::vector<eMIDIControlType> types = TypesOffered(id);
            const eMIDIControlType to = types[static_cast<std::size_t>(Pick(static_cast<int>(types.size())))];
            return {std::make_unique<CSetControlTypeCommand>(c, to, true), "type " + std::to_string(to) + on};
        }
        case 2:
        {
            if (m_onlyOffered && type == kControlTypeDisabled)
                break;
            const int group = Pick(3);
            return {std::make_unique<CSetMIDIPortGroupCommand>(c, static_cast<eMIDIGroup>(group)),
                    "port group " + std::to_string(group) + on};
        }
        case 3:
            if (m_onlyOffered && !ownPorts)
                break;
            return {std::make_unique<CEnableMIDIPort1Command>(c, Coin()), "MIDI port 1" + on};
        case 4:
            if (m_onlyOffered && !ownPorts)
                break;
            return {std::make_unique<CEnableMIDIPort2Command>(c, Coin()), "MIDI port 2" + on};
        case 5:
        {
            if (m_onlyOffered && !ownPorts)
                break;
            // The generic panel's USB boxes: one port on, the others off.
            const int port = Pick(3);
            auto meta = std::make_unique<CMetaCommand>("Enable Control USB Port");
            meta->Add(std::make_unique<CEnableMIDIPortUSBCommand>(c, port == 0));
            meta->Add(std::make_unique<CEnableMIDIPortUSB2Command>(c, port == 1));
            meta->Add(std::make_unique<CEnableMIDIPortUSB3Command>(c, port == 2));
            return {std::move(meta), "USB port " + std::to_string(port + 1) + on};
        }
        case 6:
            if (m_onlyOffered && !ownPorts)
                break;
            return {std::make_unique<CEnableMIDIPortUSB2Command>(c, false), "USB port 2 off" + on};
        case 7:
        {
            if (m_onlyOffered && !p.Channel)
                break;
            const int group = Pick(3);
            return {std::make_unique<CSetMIDIChanGroupCommand>(c, static_cast<eMIDIGroup>(group)),
                    "channel group " + std::to_string(group) + on};
        }
        case 8:
        {
            if (m_onlyOffered && (!p.MMC && !(p.Channel && s.GetMIDIChanGroup() == kGroupOwn)))
                break;
            const int number = p.MMC ? Between(0, m_onlyOffered ? host.GetMMCRangeMax() : 127) : Between(1, 16);
            return {std::make_unique<CSetMIDIChannelOrMMCDeviceNumCommand>(c, number),
                    "channel or device " + std::to_string(number) + on};
        }
        case 9:
        {
            if (m_onlyOffered && (!p.CC && !p.NRPN && !p.Note))
                break;
            const int number = Between(0, 127);
            return {std::make_unique<CSetMIDIControlLSBNumCommand>(c, number), "LSB " + std::to_string(number) + on};
        }
        case 10:
        {
            if (m_onlyOffered && !p.NRPN)
                break;
            const int number = Between(0, 127);
            return {std::make_unique<CSetMIDIControlMSBNumCommand>(c, number), "MSB " + std::to_string(number) + on};
        }
        case 11:
        case 12:
        {
            // The snapshot field takes what lies between the low and high
            // values, where it is open.
            if (m_onlyOffered && !SnapshotFieldOpen(id, s))
                break;
            const int value = Between(low, high);
            return {std::make_unique<CSetSnapshotValueCommand>(c, value), "snapshot " + std::to_string(value) + on};
        }
        case 13:
        {
            if (m_onlyOffered && (!p.Pot || !host.IsPickupControl(id)))
                break;
            const int pickup = Pick(3);
            return {std::make_unique<CSetPotCatchupCommand>(c, static_cast<eCatchupType>(pickup)),
                    "pick-up " + std::to_string(pickup) + on};
        }
        case 14:
        {
            if (m_onlyOffered && !p.SysEx)
                break;
            const char* text = kSysExTexts[Pick(static_cast<int>(std::size(kSysExTexts)))];
            CSysExControlData message;
            ParseSysExControlData(message, text, nullptr);
            return {std::make_unique<CSetSysExDataCommand>(c, message), std::string("SysEx ") + text + on};
        }
        case 15:
        {
            eDisplayFormat format;
            if (!m_onlyOffered)
                format = OneOf({kDisplayFormat0To127, kDisplayFormatMinus64To63, kDisplayFormatOnOff,
                                kDisplayFormatRel1, kDisplayFormatRel2, kDisplayFormat14Bit, kDisplayFormatAPot});
            else if (p.Button && s.HasValueRange())
                format = OneOf({kDisplayFormat0To127, kDisplayFormatMinus64To63, kDisplayFormatOnOff});
            else if (p.Pot && host.CanSend14Bit(id))
                format = OneOf({kDisplayFormat0To127, kDisplayFormatMinus64To63, kDisplayFormatRel1, kDisplayFormatRel2,
                                kDisplayFormat14Bit, kDisplayFormatAPot});
            else if (p.Pot)
                format = OneOf({kDisplayFormat0To127, kDisplayFormatMinus64To63, kDisplayFormatRel1, kDisplayFormatRel2,
                                kDisplayFormatAPot});
            else
                break;
            return {std::make_unique<CSetDisplayFormatCommand>(c, format), "format " + std::to_string(format) + on};
        }
        case 16:
        {
            if (m_onlyOffered && !p.MMC)
                break;
            const int command = Between(1, 13);
            return {std::make_unique<CSetMMCControlTypeCommand>(c, static_cast<eMMCControl>(command)),
                    "MMC command " + std::to_string(command) + on};
        }
        case 17:
        case 18:
        {
            // A plain button's high value is closed.
            if (m_onlyOffered && (!p.Pot && !p.Drum && !(p.Button && !normal)))
                break;
            const int value = Between(0, HighestValue(s, p));
            return {std::make_unique<CSetOnValueCommand>(c, value), "high " + std::to_string(value) + on};
        }
        case 19:
        case 20:
        {
            if (m_onlyOffered && (!p.Pot && !p.Drum && !p.Button && !p.Note))
                break;
            const int value = Between(0, HighestValue(s, p));
            return {std::make_unique<CSetOffValueCommand>(c, value), "low " + std::to_string(value) + on};
        }
        case 21:
        case 22:
        {
            // The note panel offers no step.
            if (m_onlyOffered && (!p.Button && !p.Note))
                break;
            const int action = Pick(m_onlyOffered && p.Note ? 3 : 4);
            return {std::make_unique<CSetActionCommand>(c, static_cast<eButtonAction>(action)),
                    "action " + std::to_string(action) + on};
        }
        case 23:
        {
            if (m_onlyOffered && (!p.Button || s.Action != kButtonActionStep))
                break;
            const int step = Between(1, 128);
            return {std::make_unique<CSetMultiStepCommand>(c, static_cast<unsigned char>(step)),
                    "step " + std::to_string(step) + on};
        }
        default:
        {
            if (m_onlyOffered && !p.DrumTimes)
                break;
            if (Coin())
            {
                const int time = Between(0, 127);
                return {std::make_unique<CSetDrumAutoOffTimeCommand>(c, time), "auto off " + std::to_string(time) + on};
            }
            const int sync = Pick(4);
            return {std::make_unique<CSetDrumOffSyncCommand>(c, sync), "off sync " + std::to_string(sync) + on};
        }
        }
        // Not offered for this control: another control, another edit.
        return ControlEdit();
    }

    // Distinct control numbers, as a selection of the panel holds them.
    std::vector<int> Ids(int count)
    {
        std::vector<int> ids;
        while (static_cast<int>(ids.size()) < count)
        {
            const int id = Pick(86);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return ids;
    }

    CSelection Selected(const std::vector<int>& ids)
    {
        CSelection selection;
        for (int id : ids)
            selection.Add(Handle(id));
        return selection;
    }

    static std::string Listed(const std::vector<int>& ids)
    {
        std::string text;
        for (int id : ids)
        {
            // Appended: GCC 12 warns falsely about " " + std::to_string(id).
            text += ' ';
            text += std::to_string(id);
        }
        return text;
    }

    SEdit ClipboardEdit()
    {
        const int count = Between(1, 3);
        const std::vector<int> from = Ids(count);
        const std::vector<int> onto = Ids(count);
        const CSelection source = Selected(from);
        const CSelection targets = Selected(onto);
        switch (Pick(5))
        {
        case 0:
            return {CutSelection(source), "cut" + Listed(from)};
        case 1:
            return {DeleteSelection(source), "delete" + Listed(from)};
        case 2:
            // A drag swaps only controls that take each other's states.
            if (m_onlyOffered && (!source.CanPaste(targets) || !targets.CanPaste(source)))
                return {DeleteSelection(targets), "delete" + Listed(onto)};
            return {SwapControls(source, targets), "swap" + Listed(from) + " with" + Listed(onto)};
        case 3:
            if (m_onlyOffered && !source.CanPaste(targets))
                return {DeleteSelection(targets), "delete" + Listed(onto)};
            return {MoveControl(source, targets), "move" + Listed(from) + " onto" + Listed(onto)};
        default:
        {
            CopySelection(source);
            if (!CanPasteClipboard(targets))
                return {DeleteSelection(targets), "delete" + Listed(onto)};
            return {PasteSelection(targets), "copy" + Listed(from) + ", paste onto" + Listed(onto)};
        }
        }
    }

    SEdit ZoneEdit()
    {
        if (Pick(4) == 0)
        {
            const bool on = Coin();
            return {std::make_unique<CEnableZonesCommand>(&m_template, on), on ? "zones on" : "zones off"};
        }
        const int index = Pick(4);
        CKeyboardZone* zone = m_template.GetKeyboardZone(index);
        // The keyboard zone dialog's OK: a new zone from the fields.
        // The groups have no fields: they pass through; the channel field
        // is on only for a channel of the zone's own.
        CKeyboardZone edited;
        edited.ChannelGroup = zone->ChannelGroup;
        edited.PortGroup = zone->PortGroup;
        edited.Channel = zone->ChannelGroup == kGroupOwn || !m_onlyOffered ? Between(0, 15) : zone->Channel;
        edited.VelocityOffset = Between(0, 3);
        edited.Transpose = Between(40, 88);
        edited.EnableMIDIPort1 = Coin();
        edited.EnableMIDIPort2 = Coin();
        edited.EnableUSBPort = Coin();
        edited.EnableUSBPort2 = !edited.EnableUSBPort && Coin();
        edited.EnableUSBPort3 = zone->EnableUSBPort3;
        edited.AfterTouch = Coin();
        edited.PitchBend = Coin();
        edited.ModWheel = Coin();
        const int a = Between(0, 127);
        const int b = Between(0, 127);
        edited.SetHighNote(std::max(a, b));
        edited.SetLowNote(std::min(a, b));
        return {std::make_unique<CSetKeyboardZoneCommand>(*zone, edited), "zone " + std::to_string(index)};
    }

    SEdit SettingsEdit()
    {
        // The settings dialog's OK: its name fields as a person left them.
        CTemplateLocalData edited = *m_template.GetLocals();
        edited.SetName(PersonName(GetEditorHost().GetMaxTemplateNameLength()));
        edited.SetMfrName(PersonName(kMaxManufacturerNameLength));
        edited.OctaveSetting = static_cast<uint8_t>(Between(0, 8));
        edited.VelocityCurve = static_cast<uint8_t>(Between(0, 3));
        edited.Transpose = Between(-12, 12);
        edited.PadXType = Pick(4);
        edited.PadYType = Pick(4);
        edited.NumberOfGroupPages = static_cast<uint8_t>(Between(1, 4));
        edited.GroupPageNumber = static_cast<uint8_t>(Between(1, edited.NumberOfGroupPages));
        edited.AfterTouch = Coin();
        edited.PotPickup = Coin();
        return {std::make_unique<CSetTemplateLocalsCommand>(*m_template.GetLocals(), edited), "settings"};
    }

    SEdit GroupsEdit()
    {
        CTemplateGroupData edited = *m_template.GetGroups();
        edited.CommonChannel = static_cast<uint8_t>(Between(1, 16));
        edited.KeyboardChannel = static_cast<uint8_t>(Between(1, 16));
        edited.CommonMIDIPort2 = static_cast<uint8_t>(Pick(2));
        edited.KeyboardUSBPort = static_cast<uint8_t>(Pick(2));
        edited.KeyboardChannelFollowsCommon = static_cast<uint8_t>(Pick(2));
        edited.KeyboardPortsFollowCommon = static_cast<uint8_t>(Pick(2));
        return {std::make_unique<CSetTemplateGroupsCommand>(*m_template.GetGroups(), edited), "port groups"};
    }

    // The panel's Imported Controls menu: the chosen control onto the
    // selected one.
    SEdit ImportedEdit()
    {
        const std::vector<CBaseControlState>& imported = m_template.GetImportedControls();
        if (imported.empty())
            return ControlEdit();
        const int index = Pick(static_cast<int>(imported.size()));
        const int id = Pick(86);
        const CSelection selected = Selected({id});
        // The menu offers only what the control can take.
        const CBaseControlState& chosen = imported[static_cast<std::size_t>(index)];
        if (m_onlyOffered && !GetEditorHost().CanTakeState(&selected[0], &chosen))
            return ControlEdit();
        auto command = std::make_unique<CMetaCommand>("Assign Imported Control");
        command->Add(std::make_unique<CPasteCommand>(selected[0], chosen));
        return {std::move(command), "imported control " + std::to_string(index) + " onto " + std::to_string(id)};
    }

    CEditorTemplate& m_template;
    std::mt19937& m_random;
    const bool m_onlyOffered;
};

// Where the bytes differ, for the report of a failing sequence; empty when
// they are the same.
std::string Differences(const CSysExStream& expected, const CSysExStream& actual)
{
    if (expected == actual)
        return {};
    if (expected.size() != actual.size())
        return "length " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size());
    std::ostringstream text;
    int shown = 0;
    for (std::size_t i = 0; i < expected.size() && shown < 8; ++i)
    {
        if (expected[i] != actual[i])
        {
            text << " byte " << i << ": " << std::hex << int{actual[i]} << " instead of " << int{expected[i]} << std::dec
                 << ";";
            ++shown;
        }
    }
    return text.str();
}

// What the control settings window shows of a control, field by field, for
// the panels of its kind and type.
std::string Shown(int id, const CBaseControlState& s)
{
    const SPanels p = PanelsOf(id, s.GetControlType());
    std::ostringstream text;
    const auto field = [&](const char* name, auto value) { text << name << "=" << value << "; "; };

    field("type", s.GetControlType());
    field("name", s.GetName().utf8_string());
    field("port group", s.GetMIDIPortGroup());
    if (s.GetMIDIPortGroup() == kGroupOwn)
    {
        field("ports", s.GetEnableMIDIPort1());
        field("", s.GetEnableMIDIPort2());
        field("", s.GetEnableMIDIUSBPort());
        field("", s.GetEnableMIDIUSBPort2());
        field("", s.GetEnableMIDIUSBPort3());
    }
    if (p.Channel)
    {
        field("channel group", s.GetMIDIChanGroup());
        if (s.GetMIDIChanGroup() == kGroupOwn)
            field("channel", s.GetMIDIChannelOrMMCDeviceNum());
    }
    if (p.CC || p.NRPN)
        field("LSB", int{s.GetMIDIControllerLSBNum()});
    if (p.NRPN)
        field("MSB", int{s.GetMIDIControllerMSBNum()});
    if (p.SysEx)
        field("message", FormatSysExControlData(s.GetSysExData()).utf8_string());
    if (p.Snapshot)
        field("snapshot", s.GetSnapshotValue());
    if (p.MMC)
    {
        field("device", s.GetMIDIChannelOrMMCDeviceNum());
        field("command", s.GetMMCControlType());
    }
    if (p.Note)
    {
        field("note", int{s.GetMIDIControllerLSBNum()});
        field("velocity", s.GetOffValue());
        field("action", s.Action);
    }
    if (p.Drum)
    {
        field("note", s.GetOffValue());
        field("curve", s.GetOnValue());
    }
    if (p.DrumTimes)
    {
        field("auto off", s.GetDrumAutoOffTime());
        field("off sync", s.GetDrumOffSync());
    }
    if (p.Button || p.Pot)
    {
        field("high", s.GetOnValue());
        field("low", s.GetOffValue());
        if (p.Pot || s.HasValueRange())
            field("format", s.GetDisplayFormat());
    }
    if (p.Button)
    {
        field("action", s.Action);
        if (s.Action == kButtonActionStep)
            field("step", int{s.MultiStep});
    }
    if (p.Pot && GetEditorHost().IsPickupControl(id))
        field("pick-up", s.GetPotCatchup());
    return text.str();
}

// The fields of a control that show a value outside what the field takes;
// "" when none does. A pot that can send 14 bits keeps values above 127
// from that format when it leaves it.
std::string OutsideTheirFields(int id, const CBaseControlState& s)
{
    const IEditorHost& host = GetEditorHost();
    const SPanels p = PanelsOf(id, s.GetControlType());
    std::string text;
    const auto within = [&](const char* name, int value, int low, int high) {
        if (value < low || value > high)
            text += " " + std::string(name) + " " + std::to_string(value) + " outside " + std::to_string(low) +
                    " to " + std::to_string(high) + ";";
    };
    if (p.Button || p.Pot)
    {
        const int highest = p.Pot && host.CanSend14Bit(id) ? 16383 : 127;
        within("high", s.GetOnValue(), 0, highest);
        within("low", s.GetOffValue(), 0, highest);
    }
    if (p.Channel && s.GetMIDIChanGroup() == kGroupOwn)
        within("channel", s.GetMIDIChannelOrMMCDeviceNum(), 1, 16);
    if (p.CC || p.NRPN || p.Note)
        within("LSB", s.GetMIDIControllerLSBNum(), 0, 127);
    if (p.NRPN)
        within("MSB", s.GetMIDIControllerMSBNum(), 0, 127);
    if (p.MMC)
        within("device", s.GetMIDIChannelOrMMCDeviceNum(), 0, host.GetMMCRangeMax());
    if (p.Note)
        within("velocity", s.GetOffValue(), 0, 127);
    if (p.Drum)
    {
        within("note", s.GetOffValue(), 0, 127);
        within("curve", s.GetOnValue(), 0, 127);
    }
    if (p.DrumTimes)
        within("auto off", s.GetDrumAutoOffTime(), 0, 127);
    if (p.Snapshot && (!host.IsButtonID(id) || s.Action != kButtonActionNormal))
        within("snapshot", s.GetSnapshotValue(), std::min(s.GetOffValue(), s.GetOnValue()),
               std::max(s.GetOffValue(), s.GetOnValue()));
    return text;
}

// Every control whose fields show a value outside what they take.
std::string ControlsOutsideTheirFields(CEditorTemplate& t)
{
    std::string problems;
    for (int id = 0; id <= t.GetMaxControlID(); ++id)
    {
        const std::string outside = OutsideTheirFields(id, *t.GetControl(id));
        if (!outside.empty())
            problems += "\ncontrol " + std::to_string(id) + " shows" + outside;
    }
    return problems;
}

// A spin shows a value inside its range (the ranges of the layouts).
int InSpin(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// What the template settings dialog shows, field by field: only the
// fields the product shows.
std::string ShownSettings(const CTemplateLocalData& s)
{
    const IEditorHost& host = GetEditorHost();
    std::ostringstream text;
    const auto field = [&](const char* name, auto value) { text << name << "=" << value << "; "; };
    field("name", s.GetName().utf8_string());
    if (host.HasManufacturerName())
        field("maker", s.GetMfrName().utf8_string());
    if (!host.HasPortGroups())
    {
        field("override channel", InSpin(s.OverrideMIDIChannel, 0, 16));
        field("keyboard channel", InSpin(s.KeyboardMIDIChannel + 1, 1, 16));
        field("ports", int{s.EnableMIDIPort1} + 2 * int{s.EnableMIDIPort2} + 4 * int{s.EnableUSBPort});
    }
    if (host.HasGroupPages())
    {
        field("group pages", InSpin(s.NumberOfGroupPages, 1, 127));
        field("group page", InSpin(s.GroupPageNumber, 1, 127));
    }
    if (host.HasXYPad())
    {
        field("pad X", s.PadXType);
        field("pad Y", s.PadYType);
    }
    if (host.HasSynthSettings())
    {
        field("synth by control", s.SynthByControl);
        field("synth by MIDI", s.SynthByMIDI);
        field("hybrid", s.Hybrid);
    }
    if (host.HasAutoSnapshot())
        field("auto snapshot", s.AutoSnapshot);
    if (host.HasSynthTemplateOption())
        field("synth template", s.SynthTemplate);
    if (host.HasPotPickupStrategies())
        field("pick-up", s.PotPickup);
    if (host.HasKeyboard())
    {
        field("velocity curve", InSpin(s.VelocityCurve + 1, 1, 128));
        field("octave", InSpin(s.OctaveSetting - 4, -4, 4));
    }
    if (host.HasTranspose())
        field("transpose", InSpin(s.Transpose, -127, 127));
    if (host.HasAftertouch())
        field("aftertouch", s.AfterTouch);
    return text.str();
}

// What the port groups dialog shows: the keyboard's channel and ports as
// they follow the common group, its channel field on only where it does
// not.
std::string ShownGroups(const CTemplateGroupData& g)
{
    const IEditorHost& host = GetEditorHost();
    std::ostringstream text;
    const auto field = [&](const char* name, auto value) { text << name << "=" << value << "; "; };
    const auto ports = [&](const char* name, int midi1, int midi2, int usb1, int usb2, int usb3) {
        text << name << "=" << midi1 << (host.HasMIDIPort2() ? midi2 : 0) << usb1 << (host.HasUSBPort2() ? usb2 : 0)
             << usb3 << "; ";
    };
    field("common channel", InSpin(g.CommonChannel, 1, 16));
    ports("common ports", g.CommonMIDIPort1, g.CommonMIDIPort2, g.CommonUSBPort, g.CommonUSBPort2,
          host.HasUSBPort3() ? g.CommonUSBPort3 : 0);
    field("keyboard channel", InSpin(g.GetKeyboardChannel(), 1, 16));
    field("as common channel", int{g.KeyboardChannelFollowsCommon != 0});
    ports("keyboard ports", g.GetKeyboardMIDIPort1(), g.GetKeyboardMIDIPort2(), g.GetKeyboardUSBPort(),
          g.GetKeyboardUSBPort2(), 0);
    field("as common ports", int{g.KeyboardPortsFollowCommon != 0});
    return text.str();
}

// What the keyboard zone dialog shows of each zone, and the panel's zone
// strip: where each zone lies and whether it sends.
std::string ShownZones(CEditorTemplate& t)
{
    const IEditorHost& host = GetEditorHost();
    const CTemplateGroupData& groups = *t.GetGroups();
    std::ostringstream text;
    const auto field = [&](const char* name, auto value) { text << name << "=" << value << "; "; };
    field("zones", t.ZonesEnabled());
    for (int index = 0; index < 4; ++index)
    {
        const CKeyboardZone* zone = t.GetKeyboardZone(index);
        if (!zone)
            continue;
        text << "\n  zone " << index + 1 << ": ";
        field("top", InSpin(zone->HighNote, 0, 127));
        field("bottom", InSpin(zone->LowNote, 0, 127));
        field("velocity", InSpin(zone->VelocityOffset + 1, 1, 128));
        field("transpose", InSpin(zone->Transpose - 64, -64, 63));
        const int channel = zone->ChannelGroup == kGroupCommon     ? groups.CommonChannel
                            : zone->ChannelGroup == kGroupKeyboard ? groups.GetKeyboardChannel()
                                                                   : zone->Channel + 1;
        field("channel", InSpin(channel, 1, 16));
        field("own channel", zone->ChannelGroup == kGroupOwn);
        field("aftertouch", zone->AfterTouch);
        field("pitch bend", zone->PitchBend);
        field("mod wheel", zone->ModWheel);
        field("ports", std::to_string(zone->EnableMIDIPort1) + std::to_string(host.HasMIDIPort2() && zone->EnableMIDIPort2) +
                           std::to_string(zone->EnableUSBPort) +
                           std::to_string(host.HasUSBPort2() && zone->EnableUSBPort2));
        field("sends", zone->IsActive());
    }
    return text.str();
}

// Every field the template dialogs and the zone strip show.
std::string ShownTemplate(CEditorTemplate& t)
{
    return "settings: " + ShownSettings(*t.GetLocals()) + "\ngroups: " + ShownGroups(*t.GetGroups()) +
           "\nzones: " + ShownZones(t);
}

class EditHistoryProperty : public testing::Test
{
protected:
    void SetUp() override { ClearClipboard(); }
    void TearDown() override { ClearClipboard(); }

    // A template opened as the main window opens a file. Every sequence
    // ends where it started, so one template serves them all.
    struct SOpened
    {
        std::string Name;
        std::unique_ptr<CSarnixTemplate> Template;
        // What it saves as opened.
        CSysExStream Start;
    };

    SOpened Open(const SSource& source)
    {
        SOpened opened{source.Name, std::make_unique<CSarnixTemplate>(), {}};
        if (!source.Dump.empty())
        {
            const CSysExStream dump = DumpEdits::Stream(source.Dump);
            const std::string problems = Load(dump, *opened.Template);
            EXPECT_TRUE(problems.empty()) << source.Name << ":" << problems;
        }
        opened.Template->ClearHistory();
        opened.Start = opened.Template->ToSysEx();
        m_host.Messages.clear();
        return opened;
    }

    // Loads the dump as the main window loads a file: what went wrong, or
    // "" when the template read it and says it is saved exactly when it
    // saves what it read (a repair or a conversion leaves it modified).
    static std::string Load(const CSysExStream& dump, CSarnixTemplate& t)
    {
        t.SetSaved(true);
        bool converted = false;
        if (!ImportTemplate(dump, &t, &converted))
            return "\nthe dump does not open";
        if (converted)
            t.SetSaved(false);
        const bool same = !converted && t.ToSysEx() == dump;
        if (t.IsSaved() != same)
            return same ? "\nthe load is marked modified, yet saves what it read"
                        : "\nthe load is marked saved, yet does not save what it read";
        return {};
    }

    // Saves the template, opens what was saved as a file is opened and saves
    // again: what went wrong, or "" when the reopened template showed every
    // field of the template dialogs as the template did and said nothing
    // but what a repair says. Where the edits are those a person is offered,
    // it also said nothing, showed every control as the template did and
    // saved the same bytes; otherwise what a repair left opens again as
    // saved and unchanged.
    std::string SaveReopenSave(CSarnixTemplate& t, bool onlyOffered)
    {
        const CSysExStream saved = t.ToSysEx();
        m_host.Messages.clear();
        CSarnixTemplate reopened;
        std::string problems = Load(saved, reopened);
        if (!problems.empty())
            return problems;
        if (onlyOffered)
        {
            for (const CTestHost::Message& message : m_host.Messages)
                problems += "\nreopening says: " + message.Text.utf8_string();
        }
        m_host.Messages.clear();
        const std::string before = ShownTemplate(t);
        const std::string after = ShownTemplate(reopened);
        if (before != after)
            problems += "\nthe template dialogs show\n" + before + "\n  reopened:\n" + after;
        if (onlyOffered)
        {
            for (int id = 0; id <= t.GetMaxControlID(); ++id)
            {
                const std::string control = Shown(id, *t.GetControl(id));
                const std::string reread = Shown(id, *reopened.GetControl(id));
                if (control != reread)
                    problems += "\ncontrol " + std::to_string(id) + " shows " + control + "\n  reopened: " + reread;
            }
            problems += ControlsOutsideTheirFields(t);
            const std::string differences = Differences(saved, reopened.ToSysEx());
            if (!differences.empty())
                problems += "\nsaved again:" + differences;
        }
        else if (!reopened.IsSaved())
        {
            // Repaired: saved, what the repair left opens again unchanged.
            const CSysExStream repaired = reopened.ToSysEx();
            CSarnixTemplate again;
            problems += Load(repaired, again);
            for (const CTestHost::Message& message : m_host.Messages)
                problems += "\nreopening what the repair left says: " + message.Text.utf8_string();
            m_host.Messages.clear();
            const std::string differences = Differences(repaired, again.ToSysEx());
            if (!differences.empty() || !again.IsSaved())
                problems += "\nwhat the repair left, saved again:" + differences;
        }
        return problems;
    }

    // Random sequences from every start dump: undoing all gives back the
    // start, redoing all the edited bytes, and "saved" means the saved
    // bytes. Edits a person can make also survive save and reopen.
    void RunSequences(bool onlyOffered)
    {
        std::vector<SOpened> sources;
        for (const SSource& source : Sources())
            sources.push_back(Open(source));
        for (int sequence = 0; sequence < kSequences; ++sequence)
        {
            std::mt19937 random(kSeed + static_cast<unsigned>(sequence));
            const SOpened& source = sources[random() % sources.size()];
            CSarnixTemplate* t = source.Template.get();
            t->ClearHistory();
            m_host.Template = t;
            CRandomEdits edits(*t, random, onlyOffered);

            std::vector<std::string> steps;
            const auto report = [&](const std::string& what) {
                std::string text = what + "\nseed " + std::to_string(kSeed) + ", sequence " + std::to_string(sequence) +
                                   ", from the " + source.Name + ":";
                for (std::size_t i = 0; i < steps.size(); ++i)
                    text += "\n  " + std::to_string(i + 1) + ". " + steps[i];
                return text;
            };
            const auto undoAll = [&] {
                while (t->CanUndo())
                    t->Undo();
                steps.push_back("undo all");
            };
            const auto submit = [&] {
                SEdit edit = edits.Next();
                steps.push_back(edit.What);
                t->Submit(std::move(edit.Command));
            };

            const CSysExStream& before = source.Start;
            const int count = 1 + static_cast<int>(random() % kMaxCommands);
            for (int i = 0; i < count; ++i)
                submit();
            const CSysExStream after = t->ToSysEx();
            if (onlyOffered)
            {
                const std::string outside = ControlsOutsideTheirFields(*t);
                ASSERT_TRUE(outside.empty()) << report("the edits leave" + outside);
            }

            undoAll();
            std::string differences = Differences(before, t->ToSysEx());
            ASSERT_TRUE(differences.empty()) << report("undoing everything:" + differences);

            while (t->CanRedo())
                t->Redo();
            steps.push_back("redo all");
            differences = Differences(after, t->ToSysEx());
            ASSERT_TRUE(differences.empty()) << report("redoing everything:" + differences);

            // Saved somewhere along the history, then undo, redo and new edits.
            const int back = static_cast<int>(random() % static_cast<unsigned>(count + 1));
            for (int i = 0; i < back; ++i)
                t->Undo();
            t->SetSaved(true);
            steps.push_back("undo " + std::to_string(back) + ", save");
            const CSysExStream saved = t->ToSysEx();
            for (int i = 0; i < kWanderSteps; ++i)
            {
                const unsigned step = random() % 5;
                if (step < 2 && t->CanUndo())
                {
                    t->Undo();
                    steps.push_back("undo");
                }
                else if (step < 4 && t->CanRedo())
                {
                    t->Redo();
                    steps.push_back("redo");
                }
                else
                {
                    submit();
                }
                if (t->IsSaved())
                {
                    differences = Differences(saved, t->ToSysEx());
                    ASSERT_TRUE(differences.empty()) << report("saved, yet" + differences);
                }
            }

            // What the last edits left is saved and opened again.
            const std::string reopened = SaveReopenSave(*t, onlyOffered);
            ASSERT_TRUE(reopened.empty()) << report("saved and opened again:" + reopened);

            // Back to the start for the next sequence on this template.
            undoAll();
            differences = Differences(before, t->ToSysEx());
            ASSERT_TRUE(differences.empty()) << report("undoing everything at the end:" + differences);
            m_host.Template = nullptr;
        }
    }

    CWindowLikeHost m_host;
    CPrivateStateFolder m_state;
};

TEST_F(EditHistoryProperty, UndoRedoAndTheSavedMarkGiveBackExactBytes)
{
    RunSequences(false);
}

TEST_F(EditHistoryProperty, EditsAPersonCanMakeSurviveSaveAndReopen)
{
    RunSequences(true);
}


// Controls as an older model's template holds them, which a conversion
// lists under Imported Controls: the menu places each on every control that
// can take it, and the template saved and opened again says nothing and
// shows what it showed.
TEST_F(EditHistoryProperty, AnImportedControlPlacedOnAControlSurvivesSaveAndReopen)
{
    CBaseControlState mmc;
    mmc.SetControlType(kControlTypeMMC, false);
    mmc.SetMMCControlType(kMMCPlay);
    mmc.SetOffValue(2, false); // the command, where an older model keeps it
    mmc.Action = kButtonActionToggle;
    mmc.SetMIDIChanGroup(kGroupCommon);
    CBaseControlState note;
    note.SetControlType(kControlTypeNoteOnOff, false);
    note.SetMIDIControllerLSBNum(60);
    note.SetOffValue(300, false);
    note.SetOnValue(200, false);
    CBaseControlState cc;
    cc.SetControlType(kControlTypeCC, false);
    cc.SetMMCControlType(kMMCEject);
    cc.SetDisplayFormat(static_cast<eDisplayFormat>(12));
    cc.Action = kButtonActionMomentary;
    cc.SetSnapshotValue(64);

    const SOpened opened = Open({"new template", {}});
    CSarnixTemplate* t = opened.Template.get();
    m_host.Template = t;
    t->GetImportedControls() = {mmc, note, cc};
    for (std::size_t index = 0; index < t->GetImportedControls().size(); ++index)
    {
        for (int id = 0; id < 86; ++id)
        {
            const CPlacedControl target(id, t->GetControl(id));
            const CBaseControlState& imported = t->GetImportedControls()[index];
            if (!GetEditorHost().CanTakeState(&target, &imported))
                continue;
            auto command = std::make_unique<CMetaCommand>("Assign Imported Control");
            command->Add(std::make_unique<CPasteCommand>(target, imported));
            t->Submit(std::move(command));
        }
        const std::string reopened = SaveReopenSave(*t, true);
        EXPECT_TRUE(reopened.empty()) << "imported control " << index << " placed:" << reopened;
        while (t->CanUndo())
            t->Undo();
    }
    m_host.Template = nullptr;
}

// Edits of every field that the panels of the control's type show, each to
// something other than a reset control holds, as those panels make them.
std::vector<std::unique_ptr<ICommand>> EditEveryShownField(const CPlacedControl& c)
{
    const IEditorHost& host = GetEditorHost();
    const int id = c.GetID();
    const bool button = host.IsButtonID(id);
    const eMIDIControlType type = c.GetState()->GetControlType();
    std::vector<std::unique_ptr<ICommand>> edits;
    const auto add = [&](std::unique_ptr<ICommand> command) { edits.push_back(std::move(command)); };

    if (type == kControlTypeDisabled)
        return edits;
    add(std::make_unique<CSetMIDIPortGroupCommand>(c, kGroupOwn));
    add(std::make_unique<CEnableMIDIPort2Command>(c, true));
    if (type != kControlTypeMMC)
        add(std::make_unique<CSetNameCommand>(c, "Edited", true));
    if (type != kControlTypeMMC && type != kControlTypeSysEx)
    {
        add(std::make_unique<CSetMIDIChanGroupCommand>(c, kGroupOwn));
        add(std::make_unique<CSetMIDIChannelOrMMCDeviceNumCommand>(c, 5));
    }
    switch (type)
    {
    case kControlTypeMMC:
        add(std::make_unique<CSetMIDIChannelOrMMCDeviceNumCommand>(c, 99));
        add(std::make_unique<CSetMMCControlTypeCommand>(c, kMMCRecord));
        return edits;
    case kControlTypeNoteOnOff:
        add(std::make_unique<CSetMIDIControlLSBNumCommand>(c, 60));
        add(std::make_unique<CSetOffValueCommand>(c, 42));
        add(std::make_unique<CSetActionCommand>(c, kButtonActionToggle));
        return edits;
    case kControlTypeDrumNote:
        add(std::make_unique<CSetOffValueCommand>(c, 42));
        add(std::make_unique<CSetOnValueCommand>(c, 100));
        add(std::make_unique<CSetDrumAutoOffTimeCommand>(c, 50));
        add(std::make_unique<CSetDrumOffSyncCommand>(c, 2));
        return edits;
    case kControlTypeNRPN:
    case kControlTypeRPN:
        add(std::make_unique<CSetMIDIControlMSBNumCommand>(c, 43));
        [[fallthrough]];
    case kControlTypeCC:
        add(std::make_unique<CSetMIDIControlLSBNumCommand>(c, 42));
        break;
    case kControlTypeSysEx:
    {
        CSysExControlData message;
        ParseSysExControlData(message, kSysExTexts[1], nullptr);
        add(std::make_unique<CSetSysExDataCommand>(c, message));
        break;
    }
    default:
        break;
    }
    // The button or pot panel (a button's high value opens with an action
    // other than normal), then the snapshot value between the two.
    if (button)
    {
        add(std::make_unique<CSetActionCommand>(c, kButtonActionStep));
        add(std::make_unique<CSetMultiStepCommand>(c, static_cast<unsigned char>(4)));
        if (c.GetState()->HasValueRange())
            add(std::make_unique<CSetDisplayFormatCommand>(c, kDisplayFormatMinus64To63));
    }
    else
    {
        add(std::make_unique<CSetDisplayFormatCommand>(c, kDisplayFormatRel1));
        if (host.IsPickupControl(id))
            add(std::make_unique<CSetPotCatchupCommand>(c, kCatchupOn));
    }
    add(std::make_unique<CSetOffValueCommand>(c, 42));
    add(std::make_unique<CSetOnValueCommand>(c, 100));
    if (type != kControlTypePitchBend && type != kControlTypeAftertouch)
        add(std::make_unique<CSetSnapshotValueCommand>(c, 64));
    // Values of the 14-bit format, kept when the pot leaves it.
    if (!button && host.CanSend14Bit(id))
    {
        add(std::make_unique<CSetDisplayFormatCommand>(c, kDisplayFormat14Bit));
        add(std::make_unique<CSetOnValueCommand>(c, 16383));
        add(std::make_unique<CSetOffValueCommand>(c, 9000));
        add(std::make_unique<CSetDisplayFormatCommand>(c, kDisplayFormat0To127));
    }
    return edits;
}

// Every control changed to each type its Type choice offers, every field
// that type's panels show edited, and then changed to each other type: the
// template saved and opened again says nothing and shows what it showed.
TEST_F(EditHistoryProperty, EveryTypeChangeSurvivesSaveAndReopen)
{
    constexpr int kControls = 86;
    std::vector<eMIDIControlType> types;
    for (int id = 0; id < kControls; ++id)
    {
        for (eMIDIControlType type : TypesOffered(id))
        {
            if (std::find(types.begin(), types.end(), type) == types.end())
                types.push_back(type);
        }
    }
    for (const SSource& source : Sources())
    {
        const SOpened opened = Open(source);
        CSarnixTemplate* t = opened.Template.get();
        m_host.Template = t;
        for (eMIDIControlType from : types)
        {
            for (eMIDIControlType to : types)
            {
                for (int id = 0; id < kControls; ++id)
                {
                    const std::vector<eMIDIControlType> offered = TypesOffered(id);
                    if (std::find(offered.begin(), offered.end(), from) == offered.end() ||
                        std::find(offered.begin(), offered.end(), to) == offered.end())
                        continue;
                    const CPlacedControl control(id, t->GetControl(id));
                    t->Submit(std::make_unique<CSetControlTypeCommand>(control, from, true));
                    for (std::unique_ptr<ICommand>& edit : EditEveryShownField(control))
                        t->Submit(std::move(edit));
                    t->Submit(std::make_unique<CSetControlTypeCommand>(control, to, true));
                }
                const std::string reopened = SaveReopenSave(*t, true);
                EXPECT_TRUE(reopened.empty()) << "from the " << source.Name << ", every control from type " << from
                                              << " to type " << to << ":" << reopened;
                while (t->CanUndo())
                    t->Undo();
                ASSERT_TRUE(Differences(opened.Start, t->ToSysEx()).empty()) << source.Name;
            }
        }
        m_host.Template = nullptr;
    }
}
} // namespace
