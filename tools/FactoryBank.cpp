#include "tools/FactoryBank.h"

#include "Common/formats/SarnixTemplate.h"
#include "Common/model/KeyboardZone.h"
#include "Common/transfer/BankFile.h"
#include "product/TesselBulkDump.h"

#include <array>
#include <functional>
#include <vector>

namespace
{
// Control IDs of the Tessel.
constexpr int kFirstPot = 0;
constexpr int kFirstEncoder = 8;
constexpr int kFirstSlider = 16;
constexpr int kFirstButton = 24;
constexpr int kButtonCount = 32;
constexpr int kRewind = 56;
constexpr int kLoop = 61;
constexpr int kSustainPedal = 62;
constexpr int kExpressionPedal = 63;
constexpr int kFirstPadAxis = 66;
constexpr int kFirstDrumPad = 70;
constexpr int kRowLength = 8;

constexpr int kDrumChannel = 10;
// Kick, snare, closed and open hi-hat, crash, ride, low and high tom.
constexpr std::array<int, 8> kGMDrumPads{36, 38, 42, 46, 49, 51, 45, 48};
// High tom to open triangle: 32 notes.
constexpr int kFirstUpperKitNote = 50;

// Controller numbers that no standard use claims, so that any software can
// learn them.
constexpr int kFirstPotCC = 21;
constexpr int kFirstEncoderCC = 102;
constexpr int kFirstSliderCC = 110;
constexpr int kLoopCC = 118;
constexpr int kFirstMixerButtonCC = 102; // mute, solo, arm, select
constexpr int kFirstPadAxisCC = 16; // general purpose 1 to 4

constexpr int kCCVolume = 7;
constexpr int kCCPan = 10;
constexpr int kCCExpression = 11;
constexpr int kCCEffectControl1 = 12;
constexpr int kCCSustain = 64;
constexpr int kCCReverb = 91;
constexpr int kCCChorus = 93;

const wxString kMaker = "Brelmark";

// Each makes one template of the bank, name included.
using Fill = std::function<void(CSarnixTemplate&)>;

CBaseControlState& Control(CSarnixTemplate& t, int id)
{
    return *t.GetControl(id);
}

// Each setter starts from a control's reset state, so that nothing of what
// a control sent before is left behind.
void SetCC(CBaseControlState& c, const wxString& name, int cc, int channel)
{
    c.Reset();
    c.SetControlType(kControlTypeCC, false);
    c.SetName(name);
    c.SetMIDIControllerLSBNum(static_cast<uint8_t>(cc));
    c.SetMIDIChannelOrMMCDeviceNum(channel);
}

void SetNote(CBaseControlState& c, const wxString& name, int note, int channel)
{
    c.Reset();
    c.SetControlType(kControlTypeNoteOnOff, false);
    c.SetName(name);
    c.SetMIDIControllerLSBNum(static_cast<uint8_t>(note));
    c.SetOffValue(100, false); // the note's velocity
    c.SetMIDIChannelOrMMCDeviceNum(channel);
}

void SetDrumNote(CBaseControlState& c, const wxString& name, int note, int channel)
{
    c.Reset();
    c.SetControlType(kControlTypeDrumNote, false);
    c.SetName(name);
    c.SetOffValue(note, false);
    c.SetMIDIChannelOrMMCDeviceNum(channel);
}

void SetProgram(CBaseControlState& c, int program, int channel)
{
    c.Reset();
    c.SetControlType(kControlTypeProgramChange, false);
    c.SetName(wxString::Format("Prog %d", program + 1));
    c.SetOffValue(program, false);
    c.SetMIDIChannelOrMMCDeviceNum(channel);
}

void SetToggle(CBaseControlState& c)
{
    c.SetAction(kButtonActionToggle);
}

// A row of eight controls from first, one CC each.
void CCRow(CSarnixTemplate& t, int first, const wxString& label, int firstCC, int channel)
{
    for (int i = 0; i < kRowLength; ++i)
        SetCC(Control(t, first + i), wxString::Format("%s %d", label, i + 1), firstCC + i, channel);
}

// A row of eight controls from first, the same CC on channels from firstChannel.
void ChannelRow(CSarnixTemplate& t, int first, const wxString& label, int cc, int firstChannel)
{
    for (int i = 0; i < kRowLength; ++i)
        SetCC(Control(t, first + i), wxString::Format("%s %d", label, firstChannel + i), cc, firstChannel + i);
}

void Transport(CSarnixTemplate& t, int channel)
{
    // Rewind, Forward, Stop, Play, Record on the panel's order; every device.
    const std::array<eMMCControl, 5> commands{kMMCRewind, kMMCForward, kMMCStop, kMMCPlay, kMMCRecord};
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        CBaseControlState& c = Control(t, kRewind + static_cast<int>(i));
        c.Reset();
        c.SetControlType(kControlTypeMMC, false);
        c.SetMMCControlType(commands[i]);
        c.SetMIDIChannelOrMMCDeviceNum(127);
    }
    // Machine control has no loop: a latching controller that software learns.
    SetCC(Control(t, kLoop), "Loop", kLoopCC, channel);
    SetToggle(Control(t, kLoop));
}

void DrumPads(CSarnixTemplate& t)
{
    for (int i = 0; i < kRowLength; ++i)
        SetDrumNote(Control(t, kFirstDrumPad + i), wxString::Format("Pad %d", i + 1),
                    kGMDrumPads[static_cast<std::size_t>(i)], kDrumChannel);
}

// What every template shares, on one channel: pedals, pad axes, transport
// and drum pads; the keyboard plays on the channel.
void Common(CSarnixTemplate& t, const wxString& name, int channel)
{
    t.SetName(name);
    t.Locals.SetMfrName(kMaker);
    t.Locals.KeyboardMIDIChannel = static_cast<uint8_t>(channel - 1);
    t.Zones[0].Channel = channel - 1;
    SetCC(Control(t, kSustainPedal), "Sustain", kCCSustain, channel);
    SetCC(Control(t, kExpressionPedal), "Express", kCCExpression, channel);
    for (int i = 0; i < 4; ++i)
        SetCC(Control(t, kFirstPadAxis + i), wxString::Format("Axis %d", i + 1), kFirstPadAxisCC + i, channel);
    Control(t, 64).SetMIDIChannelOrMMCDeviceNum(channel);
    Control(t, 65).SetMIDIChannelOrMMCDeviceNum(channel);
    Transport(t, channel);
    DrumPads(t);
}

// Every pot, encoder and slider on a CC nothing else claims, and the buttons
// as notes from C1; named "General Ch" and the channel unless named.
void General(CSarnixTemplate& t, int channel, const wxString& name = wxEmptyString)
{
    Common(t, name.empty() ? wxString::Format("General Ch %d", channel) : name, channel);
    CCRow(t, kFirstPot, "Pot", kFirstPotCC, channel);
    CCRow(t, kFirstEncoder, "Enc", kFirstEncoderCC, channel);
    CCRow(t, kFirstSlider, "Fader", kFirstSliderCC, channel);
    for (int i = 0; i < kButtonCount; ++i)
        SetNote(Control(t, kFirstButton + i), wxString::Format("Btn %d", i + 1), 36 + i, channel);
}

// Eight channel strips: volume, pan, reverb and chorus sends, and latching
// mute, solo and arm buttons with momentary selects.
void Mixer(CSarnixTemplate& t, int firstChannel)
{
    Common(t, wxString::Format("Mixer %d-%d", firstChannel, firstChannel + 7), firstChannel);
    ChannelRow(t, kFirstSlider, "Vol", kCCVolume, firstChannel);
    ChannelRow(t, kFirstPot, "Pan", kCCPan, firstChannel);
    ChannelRow(t, kFirstEncoder, "Rev", kCCReverb, firstChannel);
    const std::array<const char*, 4> rows{"Mute", "Solo", "Arm", "Sel"};
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        const int first = kFirstButton + static_cast<int>(row) * kRowLength;
        ChannelRow(t, first, rows[row], kFirstMixerButtonCC + static_cast<int>(row), firstChannel);
        if (row < 3)
        {
            for (int i = 0; i < kRowLength; ++i)
                SetToggle(Control(t, first + i));
        }
    }
}

void DrumKit(CSarnixTemplate& t)
{
    Common(t, "Drum Pads GM", kDrumChannel);
    // The buttons play the upper half of the General MIDI kit.
    for (int i = 0; i < kButtonCount; ++i)
        SetNote(Control(t, kFirstButton + i), GetNoteName(kFirstUpperKitNote + i), kFirstUpperKitNote + i,
                kDrumChannel);
    CCRow(t, kFirstPot, "Pot", kFirstPotCC, kDrumChannel);
    ChannelRow(t, kFirstSlider, "Vol", kCCVolume, 1);
}

void DAWTransport(CSarnixTemplate& t)
{
    General(t, 1, "DAW Transport");
    // The button rows carry the rest of machine control.
    const std::array<eMMCControl, 8> more{kMMCDeferredPlay, kMMCRecordExit, kMMCRecordPause, kMMCPause,
                                          kMMCEject, kMMCChase, kMMCErrorReset, kMMCReset};
    for (std::size_t i = 0; i < more.size(); ++i)
    {
        CBaseControlState& c = Control(t, kFirstButton + static_cast<int>(i));
        c.Reset();
        c.SetControlType(kControlTypeMMC, false);
        c.SetMMCControlType(more[i]);
        c.SetMIDIChannelOrMMCDeviceNum(127);
    }
}

// The sound controllers of General MIDI 2 and the effect depths.
void Synth(CSarnixTemplate& t, int channel)
{
    General(t, channel, wxString::Format("Synth Ch %d", channel));
    const std::array<std::pair<const char*, int>, 8> pots{
        {{"Cutoff", 74}, {"Reso", 71}, {"Attack", 73}, {"Decay", 75},
         {"Release", 72}, {"Vib Rate", 76}, {"Vib Dpth", 77}, {"Vib Dly", 78}}};
    for (std::size_t i = 0; i < pots.size(); ++i)
        SetCC(Control(t, kFirstPot + static_cast<int>(i)), pots[i].first, pots[i].second, channel);
    const std::array<std::pair<const char*, int>, 8> encoders{
        {{"Variatn", 70}, {"Sound 10", 79}, {"Porta", 5}, {"Reverb", 91},
         {"Tremolo", 92}, {"Chorus", 93}, {"Detune", 94}, {"Phaser", 95}}};
    for (std::size_t i = 0; i < encoders.size(); ++i)
        SetCC(Control(t, kFirstEncoder + static_cast<int>(i)), encoders[i].first, encoders[i].second, channel);
}

void EffectSends(CSarnixTemplate& t)
{
    General(t, 1, "Effects Sends");
    ChannelRow(t, kFirstPot, "Rev", kCCReverb, 1);
    ChannelRow(t, kFirstEncoder, "Chor", kCCChorus, 1);
    ChannelRow(t, kFirstSlider, "Vol", kCCVolume, 1);
}

void Programs(CSarnixTemplate& t, int firstProgram)
{
    General(t, 1, wxString::Format("Program %d-%d", firstProgram + 1, firstProgram + kButtonCount));
    for (int i = 0; i < kButtonCount; ++i)
        SetProgram(Control(t, kFirstButton + i), firstProgram + i, 1);
}

struct SZone
{
    int Low;
    int High;
    int Channel;
};

// The general map on channel 1 with the keyboard's zones switched on.
void Zoned(CSarnixTemplate& t, const wxString& name, std::initializer_list<SZone> zones)
{
    General(t, 1, name);
    t.EnableZones(true);
    std::size_t index = 0;
    for (const SZone& spec : zones)
    {
        CKeyboardZone& zone = t.Zones[index++];
        zone.Reset(true);
        zone.SetHighNote(spec.High);
        zone.SetLowNote(spec.Low);
        zone.Channel = spec.Channel - 1;
    }
}

// Below middle C on channel 2, from it on channel 1.
void Split(CSarnixTemplate& t)
{
    Zoned(t, "Keyboard Split", {{0, 59, 2}, {60, 127, 1}});
}

void Layer(CSarnixTemplate& t)
{
    Zoned(t, "Keyboard Layer", {{0, 127, 1}, {0, 127, 2}});
}

void FourZones(CSarnixTemplate& t)
{
    Zoned(t, "Four Zones", {{0, 47, 1}, {48, 59, 2}, {60, 71, 3}, {72, 127, 4}});
}

void NRPNEncoders(CSarnixTemplate& t)
{
    General(t, 1, "NRPN Encoders");
    for (int i = 0; i < kRowLength; ++i)
    {
        CBaseControlState& c = Control(t, kFirstEncoder + i);
        c.Reset();
        c.SetControlType(kControlTypeNRPN, false);
        c.SetName(wxString::Format("NRPN %d", i + 1));
        c.SetMIDIControllerMSBNum(0);
        c.SetMIDIControllerLSBNum(static_cast<uint8_t>(i));
        c.SetMIDIChannelOrMMCDeviceNum(1);
    }
}

// Four octaves of buttons from C2, for playing without a keyboard.
void Chromatic(CSarnixTemplate& t)
{
    General(t, 1, "Chromatic Notes");
    for (int i = 0; i < kButtonCount; ++i)
        SetNote(Control(t, kFirstButton + i), GetNoteName(48 + i), 48 + i, 1);
}

void Volume16(CSarnixTemplate& t)
{
    General(t, 1, "Volume 16 Ch");
    ChannelRow(t, kFirstSlider, "Vol", kCCVolume, 1);
    ChannelRow(t, kFirstPot, "Vol", kCCVolume, 9);
    ChannelRow(t, kFirstEncoder, "Pan", kCCPan, 1);
}

void PadEffects(CSarnixTemplate& t)
{
    General(t, 1, "XY Pad Effects");
    for (int i = 0; i < 4; ++i)
        SetCC(Control(t, kFirstPadAxis + i), wxString::Format("FX %d", i + 1), kCCEffectControl1 + (i % 2), 1 + i / 2);
    t.Locals.PadXType = kSpringCentre;
    t.Locals.PadYType = kSpringCentre;
}

void ModWheels(CSarnixTemplate& t)
{
    General(t, 1, "Mod Wheels 1-8");
    ChannelRow(t, kFirstPot, "Mod", 1, 1);
    ChannelRow(t, kFirstSlider, "Expr", kCCExpression, 1);
}

std::vector<Fill> Entries()
{
    std::vector<Fill> entries{
        [](CSarnixTemplate& t) { General(t, 1); },
        [](CSarnixTemplate& t) { Mixer(t, 1); },
        [](CSarnixTemplate& t) { Mixer(t, 9); },
        DrumKit,
        DAWTransport,
        [](CSarnixTemplate& t) { Synth(t, 1); },
        [](CSarnixTemplate& t) { Synth(t, 2); },
        EffectSends,
        [](CSarnixTemplate& t) { Programs(t, 0); },
        [](CSarnixTemplate& t) { Programs(t, 32); },
        Split,
        Layer,
        FourZones,
        NRPNEncoders,
        Chromatic,
        Volume16,
        PadEffects,
        ModWheels,
    };
    for (int channel = 2; channel <= 16; ++channel)
        entries.push_back([channel](CSarnixTemplate& t) { General(t, channel); });
    return entries;
}
}

std::unique_ptr<CTesselBulkDump> MakeFactoryBank()
{
    auto bank = std::make_unique<CTesselBulkDump>();
    const std::vector<Fill> entries = Entries();
    for (int i = 0; i < bank->GetCount() && i < static_cast<int>(entries.size()); ++i)
    {
        CSarnixTemplate entry;
        entries[static_cast<std::size_t>(i)](entry);
        // Settles every snapshot value inside its control's range, as a
        // load would.
        entry.Validate();
        bank->SetEntry(&entry, i);
    }
    bank->SetModified(false);
    bank->SetComplete(true);
    return bank;
}

bool WriteFactoryBank(const wxString& path)
{
    const std::unique_ptr<CTesselBulkDump> bank = MakeFactoryBank();
    return SaveBankFile(*bank, path);
}
