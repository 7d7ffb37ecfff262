// Writes a new Tessel template, named as asked, to a .syx file: the
// end-to-end runs make their template files with the editor's own writer.
// Settings of controls may follow; with --read the tool prints settings of
// a saved file instead, one a line, as the editor's reader finds them.
// With --name-controls every control is named "Ctl " and its number, so
// that a test can tell from the status bar which control is selected.
//
//     tessel_e2e_template FILE NAME [--name-controls] [ID:FIELD=VALUE ...]
//     tessel_e2e_template --read FILE ID:FIELD ...
//
// FIELD is one of type, lsb, msb, channel, on, off, snapshot, action, step,
// format, catchup, mmc, autooff, offsync and sysex (its text form with "_"
// for the blanks).

#include "Common/formats/SarnixTemplate.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"
#include "tests/support/TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>

namespace
{
struct SField
{
    std::function<int(const CBaseControlState&)> Get;
    std::function<void(CBaseControlState&, int)> Set;
};

const std::map<std::string, SField>& Fields()
{
    static const std::map<std::string, SField> fields = {
        {"type", {[](auto& s) { return int(s.GetControlType()); },
                  [](auto& s, int v) { s.SetControlType(eMIDIControlType(v), true); }}},
        {"lsb", {[](auto& s) { return int(s.GetMIDIControllerLSBNum()); },
                 [](auto& s, int v) { s.SetMIDIControllerLSBNum(uint8_t(v)); }}},
        {"msb", {[](auto& s) { return int(s.GetMIDIControllerMSBNum()); },
                 [](auto& s, int v) { s.SetMIDIControllerMSBNum(uint8_t(v)); }}},
        {"channel", {[](auto& s) { return s.GetMIDIChannelOrMMCDeviceNum(); },
                     [](auto& s, int v) { s.SetMIDIChannelOrMMCDeviceNum(v); }}},
        {"on", {[](auto& s) { return s.GetOnValue(); }, [](auto& s, int v) { s.SetOnValue(v, true); }}},
        {"off", {[](auto& s) { return s.GetOffValue(); }, [](auto& s, int v) { s.SetOffValue(v, true); }}},
        {"snapshot", {[](auto& s) { return s.GetSnapshotValue(); }, [](auto& s, int v) { s.SetSnapshotValue(v); }}},
        {"action", {[](auto& s) { return int(s.Action); }, [](auto& s, int v) { s.Action = eButtonAction(v); }}},
        {"step", {[](auto& s) { return int(s.MultiStep); }, [](auto& s, int v) { s.MultiStep = uint8_t(v); }}},
        {"format", {[](auto& s) { return int(s.GetDisplayFormat()); },
                    [](auto& s, int v) { s.SetDisplayFormat(eDisplayFormat(v)); }}},
        {"catchup", {[](auto& s) { return int(s.GetPotCatchup()); },
                     [](auto& s, int v) { s.SetPotCatchup(eCatchupType(v)); }}},
        {"mmc", {[](auto& s) { return int(s.GetMMCControlType()); },
                 [](auto& s, int v) { s.SetMMCControlType(eMMCControl(v)); }}},
        {"autooff", {[](auto& s) { return s.GetDrumAutoOffTime(); },
                     [](auto& s, int v) { s.SetDrumAutoOffTime(v); }}},
        {"offsync", {[](auto& s) { return s.GetDrumOffSync(); }, [](auto& s, int v) { s.SetDrumOffSync(v); }}},
    };
    return fields;
}

// "24:type" into the control's state and the field's name.
CBaseControlState* Control(CSarnixTemplate& editorTemplate, const std::string& setting, std::string* field)
{
    const std::size_t colon = setting.find(':');
    if (colon == std::string::npos)
        return nullptr;
    *field = setting.substr(colon + 1);
    return editorTemplate.GetControl(std::atoi(setting.substr(0, colon).c_str()));
}

wxString SysExText(std::string text)
{
    for (char& c : text)
    {
        if (c == '_')
            c = ' ';
    }
    return wxString::FromUTF8(text);
}

bool Apply(CSarnixTemplate& editorTemplate, const std::string& setting)
{
    const std::size_t equals = setting.find('=');
    std::string field;
    CBaseControlState* state = Control(editorTemplate, setting.substr(0, equals), &field);
    if (!state || equals == std::string::npos)
        return false;
    const std::string value = setting.substr(equals + 1);
    if (field == "sysex")
    {
        CSysExControlData data;
        if (!ParseSysExControlData(data, SysExText(value), nullptr))
            return false;
        state->SetSysExData(data);
        return true;
    }
    const auto found = Fields().find(field);
    if (found == Fields().end())
        return false;
    found->second.Set(*state, std::atoi(value.c_str()));
    return true;
}

bool Print(CSarnixTemplate& editorTemplate, const std::string& setting)
{
    std::string field;
    const CBaseControlState* state = Control(editorTemplate, setting, &field);
    if (!state)
        return false;
    if (field == "sysex")
    {
        std::printf("%s\n", static_cast<const char*>(FormatSysExControlData(state->GetSysExData()).utf8_str()));
        return true;
    }
    const auto found = Fields().find(field);
    if (found == Fields().end())
        return false;
    std::printf("%d\n", found->second.Get(*state));
    return true;
}

int Read(int argc, char** argv)
{
    CSysExStream data;
    if (!data.ReadFromFile(wxFileName(wxString::FromUTF8(argv[2])), 0))
    {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
        return 1;
    }
    CSarnixTemplate editorTemplate;
    int pos = 0;
    if (!editorTemplate.ParseSysEx(data, &pos))
    {
        std::fprintf(stderr, "%s: %s is no template\n", argv[0], argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i)
    {
        if (!Print(editorTemplate, argv[i]))
        {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s FILE NAME [--name-controls] [ID:FIELD=VALUE ...]\n       %s --read FILE ID:FIELD ...\n",
                     argv[0], argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    CTestHost host;
    if (std::string(argv[1]) == "--read")
        return Read(argc, argv);
    CSarnixTemplate editorTemplate;
    editorTemplate.SetName(wxString::FromUTF8(argv[2]));
    for (int i = 3; i < argc; ++i)
    {
        if (std::string(argv[i]) == "--name-controls")
        {
            for (int id = 0; id <= editorTemplate.GetMaxControlID(); ++id)
            {
                if (CBaseControlState* state = editorTemplate.GetControl(id))
                    state->SetName(wxString::Format("Ctl %d", id));
            }
            continue;
        }
        if (!Apply(editorTemplate, argv[i]))
        {
            std::fprintf(stderr, "%s: cannot apply %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    if (!editorTemplate.ToSysEx().WriteToFile(wxFileName(wxString::FromUTF8(argv[1])), false))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
