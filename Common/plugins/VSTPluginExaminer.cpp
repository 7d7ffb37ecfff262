#include "Common/plugins/VSTPluginExaminer.h"

#include "Common/app/Preferences.h"
#include "Common/model/IEditorHost.h"
#include "Common/plugins/IPluginHost.h"
#include "Common/plugins/PluginBundle.h"
#include "Common/plugins/StringAbbreviator.h"

#include <array>
#include <cstring>

#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace
{
// The markers must be on disk before any plug-in code runs.
void SaveScanMarkers()
{
    SaveSettings();
    FlushSettings();
}

using NameBuffer = std::array<char, VST::kNameBufferSize>;

std::intptr_t Dispatch(VST::Effect* effect, std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                       void* pointer = nullptr, float option = 0.0f)
{
    const CPluginCodeScope plugin;
    return effect->Dispatch(effect, opcode, index, value, pointer, option);
}

// Asks for a name into a zeroed buffer; the answer is read within the
// buffer whether the plug-in ended it with a zero or not.
wxString AskName(VST::Effect* effect, std::int32_t opcode, std::int32_t index = 0)
{
    NameBuffer buffer{};
    Dispatch(effect, opcode, index, 0, buffer.data());
    return TextFromPluginBuffer(buffer.data(), buffer.size() - 1);
}
}

wxString TextFromPluginBuffer(const char* buffer, std::size_t size)
{
    const std::size_t length = ::strnlen(buffer, size);
    wxString text = wxString::FromUTF8(buffer, length);
    if (text.empty() && length > 0)
        text = wxString(buffer, wxConvISO8859_1, length);
    return text;
}

std::intptr_t VSTHostCallback(VST::Effect* effect, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float)
{
    switch (opcode)
    {
    case VST::kHostVersion:
        return VST::kHostVersionAnswer;
    case VST::kHostGetSampleRate:
        if (effect)
            Dispatch(effect, VST::kSetSampleRate, 0, 0, nullptr, VST::kSampleRate);
        return 0;
    case VST::kHostGetBlockSize:
        if (effect)
            Dispatch(effect, VST::kSetBlockSize, 0, VST::kBlockSize);
        return 0;
    default:
        return 0;
    }
}

CVSTPluginExaminer::~CVSTPluginExaminer() = default;

void CVSTPluginExaminer::Examine(const wxString& folder, IPluginHost* host)
{
    Preferences().PluginsEnumeratedOK = 0;
    SaveScanMarkers();

    m_results.clear();
    m_host = host;
    m_visited.clear();

    if (wxDir::Exists(folder) && FirstVisit(folder))
    {
        wxLogNull quiet;
        wxDir dir(folder);
        if (dir.IsOpened())
            dir.Traverse(*this, "*.so", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }

    Preferences().PluginsEnumeratedOK = 1;
    SaveScanMarkers();
}

wxDirTraverseResult CVSTPluginExaminer::OnFile(const wxString& path)
{
    try
    {
        ExaminePlugin(path);
    }
    catch (...)
    {
        // A plug-in that throws is left out; the scan goes on.
    }
    return wxDIR_CONTINUE;
}

wxDirTraverseResult CVSTPluginExaminer::OnDir(const wxString& path)
{
    return FirstVisit(path) ? wxDIR_CONTINUE : wxDIR_IGNORE;
}

wxDirTraverseResult CVSTPluginExaminer::OnOpenError(const wxString&)
{
    return wxDIR_IGNORE;
}

bool CVSTPluginExaminer::FirstVisit(const wxString& folder)
{
    struct stat status{};
    if (::stat(folder.fn_str(), &status) != 0)
        return false;
    return m_visited.emplace(status.st_dev, status.st_ino).second;
}

void CVSTPluginExaminer::ExaminePlugin(const wxString& path)
{
    if (!IsPluginFileTrusted(path))
        return;
    Preferences().LastPluginEnumerated = path;
    SaveScanMarkers();
    if (m_host)
        m_host->OnLoadPlugin(path);

    const VST::EntryPoint entry = FindVSTEntryPoint(LoadPluginBundle(path));
    if (!entry)
        return;
    VST::Effect* effect = nullptr;
    {
        const CPluginCodeScope plugin;
        effect = entry(&VSTHostCallback);
    }
    if (!effect || effect->Magic != VST::kEffectMagic || !effect->Dispatch)
        return;

    if (Dispatch(effect, VST::kGetVstVersion) <= 1)
    {
        Dispatch(effect, VST::kClose);
        return;
    }
    Dispatch(effect, VST::kOpen);
    Dispatch(effect, VST::kSetBlockSizeAndSampleRate, 0, VST::kBlockSize, nullptr, VST::kSampleRate);
    for (std::int32_t output = 0; output < effect->OutputCount; ++output)
        Dispatch(effect, VST::kConnectOutput, output, 1);
    Dispatch(effect, VST::kMainsChanged, 0, 1);

    CPluginData plugin;
    const wxFileName file(path);
    plugin.FileName = file.GetName();
    plugin.Folder = file.GetPath();
    plugin.Vendor = AskName(effect, VST::kGetVendorString);
    plugin.EffectName = AskName(effect, VST::kGetEffectName);
    if (plugin.EffectName.empty())
        plugin.EffectName = plugin.FileName;

    IEditorHost& editor = GetEditorHost();
    const int maxLength = editor.GetMaxControlNameLength();
    for (std::int32_t index = 0; index < effect->ParamCount; ++index)
    {
        const wxString name = AskName(effect, VST::kGetParamName, index);
        if (name.empty())
            continue;
        plugin.Params.emplace_back(name, editor.GetAbbreviator().Abbreviate(name, maxLength, 1), index);
    }

    m_results.push_back(plugin);
    if (m_host)
        m_host->OnPluginSuccess(m_results.back());

    Dispatch(effect, VST::kMainsChanged, 0, 0);
    Dispatch(effect, VST::kClose);
}
