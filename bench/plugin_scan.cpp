// The plug-in scan over Debian's VST 2 plug-ins (/usr/lib/vst and
// /usr/lib/lxvst), against a bare loop that only loads each library and
// makes the same requests of it: what the scan adds (the traversal, the
// markers written to disk around every plug-in, the names read and
// shortened). Loaded libraries stay loaded, in both, so after the first
// round both measure plug-ins already in memory.
//   build/release/bench/bench_plugin_scan
#include "Common/app/Preferences.h"
#include "Common/plugins/PluginBundle.h"
#include "Common/plugins/VSTPluginExaminer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

namespace
{
const char* const kDebianFolders[] = {"/usr/lib/vst", "/usr/lib/lxvst"};

// A plug-in folder as a user makes one: links to the system's folders.
class CPluginFolder
{
public:
    CPluginFolder()
    {
        for (const char* folder : kDebianFolders)
        {
            if (std::filesystem::is_directory(folder))
                std::filesystem::create_directory_symlink(folder, m_folder.Path(std::filesystem::path(folder).filename()));
        }
        const auto options = std::filesystem::directory_options::follow_directory_symlink;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path(), options))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".so")
                m_libraries.push_back(entry.path().string());
        }
    }

    wxString Path() const { return m_folder.Path().string(); }
    const std::vector<std::string>& Libraries() const { return m_libraries; }

private:
    CTempFolder m_folder;
    std::vector<std::string> m_libraries;
};

// The requests of the scan, nothing kept.
void AskBare(VST::Effect* effect)
{
    const auto ask = [effect](std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                              void* pointer = nullptr, float option = 0.0f) {
        return effect->Dispatch(effect, opcode, index, value, pointer, option);
    };
    if (ask(VST::kGetVstVersion) <= 1)
    {
        ask(VST::kClose);
        return;
    }
    std::array<char, VST::kNameBufferSize> buffer{};
    ask(VST::kOpen);
    ask(VST::kSetBlockSizeAndSampleRate, 0, VST::kBlockSize, nullptr, VST::kSampleRate);
    for (std::int32_t output = 0; output < effect->OutputCount; ++output)
        ask(VST::kConnectOutput, output, 1);
    ask(VST::kMainsChanged, 0, 1);
    ask(VST::kGetVendorString, 0, 0, buffer.data());
    buffer.fill(0);
    ask(VST::kGetEffectName, 0, 0, buffer.data());
    for (std::int32_t index = 0; index < effect->ParamCount; ++index)
    {
        buffer.fill(0);
        ask(VST::kGetParamName, index, 0, buffer.data());
    }
    ask(VST::kMainsChanged, 0, 0);
    ask(VST::kClose);
}

void BareLoop(benchmark::State& state)
{
    const CPluginFolder folder;
    if (folder.Libraries().empty())
    {
        state.SkipWithError("no plug-ins under /usr/lib/vst or /usr/lib/lxvst");
        return;
    }
    for (auto _ : state)
    {
        for (const std::string& path : folder.Libraries())
        {
            const VST::EntryPoint entry = FindVSTEntryPoint(LoadPluginBundle(path));
            VST::Effect* effect = entry ? entry(&VSTHostCallback) : nullptr;
            if (!effect || effect->Magic != VST::kEffectMagic)
                continue;
            AskBare(effect);
        }
    }
    state.counters["libraries"] = static_cast<double>(folder.Libraries().size());
}
BENCHMARK(BareLoop)->Unit(benchmark::kMillisecond);

void Scan(benchmark::State& state)
{
    const CPluginFolder folder;
    // The markers go to the preferences file in the benchmark's own home.
    LoadSettings("Tessel Editor");
    CVSTPluginExaminer examiner;
    std::size_t found = 0;
    for (auto _ : state)
    {
        examiner.Examine(folder.Path(), nullptr);
        found = examiner.GetResults().size();
    }
    DiscardSettings();
    if (found == 0)
        state.SkipWithError("no plug-ins found");
    state.counters["plugins"] = static_cast<double>(found);
}
BENCHMARK(Scan)->Unit(benchmark::kMillisecond);
} // namespace
