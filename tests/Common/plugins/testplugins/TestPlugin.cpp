// A VST 2 plug-in for the scan tests. One definition picks what it does:
// TESSEL_HANDFUL     answers like a plain effect with five parameters, the second unnamed
// TESSEL_CROWDED     has 100 parameters, more than a template has controls
// TESSEL_UNNAMED     exports "main", gives no effect name and fills every name buffer to the brim
// TESSEL_OLD_VERSION says it speaks VST version 1
// TESSEL_CRASH       crashes when opened
// TESSEL_WRONG_MAGIC returns a record that is no effect
// TESSEL_NULL_DISPATCHER returns an effect with the right magic number and no dispatcher
// TESSEL_NULL_EFFECT     returns no effect
// TESSEL_NO_ENTRY    exports no entry point at all
// TESSEL_SLOW        is a plain effect whose entry point waits while the file
//                    TESSEL_TEST_PLUGIN_HOLD names exists (at most two
//                    minutes), having first written that path + ".waiting"
#include "Common/plugins/VSTInterface.h"
#include "tests/Common/plugins/testplugins/TestPluginRecord.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
TestPluginRecord s_record;
VST::HostCallback s_host = nullptr;

#if defined(TESSEL_HANDFUL)
const char* const kEffectName = "Handful Synth";
const char* const kParams[] = {"Filter Cutoff", "", "Osc 2 Level", "Resonance", "Master Volume"};
constexpr int kParamCount = 5;
constexpr int kOutputs = 2;
#elif defined(TESSEL_CROWDED)
const char* const kEffectName = "Crowded Synth";
constexpr int kParamCount = 100;
constexpr int kOutputs = 2;
#else
const char* const kEffectName = "Test Effect";
const char* const kParams[] = {"Volume"};
constexpr int kParamCount = 1;
constexpr int kOutputs = 1;
#endif

void Note(std::int32_t opcode, std::int32_t index, std::intptr_t value, float option)
{
    if (s_record.CallCount < static_cast<int>(sizeof(s_record.Calls) / sizeof(s_record.Calls[0])))
        s_record.Calls[s_record.CallCount++] = {opcode, index, value, option};
}

void ReadWatchedFile()
{
    const char* path = std::getenv("TESSEL_TEST_PLUGIN_WATCH");
    if (!path)
        return;
    if (std::FILE* file = std::fopen(path, "r"))
    {
        const std::size_t read = std::fread(s_record.WatchedFileAtOpen, 1, sizeof(s_record.WatchedFileAtOpen) - 1, file);
        s_record.WatchedFileAtOpen[read] = 0;
        std::fclose(file);
    }
}

void WriteName(void* pointer, const char* name)
{
#if defined(TESSEL_UNNAMED)
    // All 513 bytes the host gave, and no terminating zero.
    (void)name;
    std::memset(pointer, 'N', VST::kNameBufferSize);
#else
    std::strcpy(static_cast<char*>(pointer), name);
#endif
}

// Unused by the variants that give no dispatcher or no effect.
[[maybe_unused]] std::intptr_t Dispatch(VST::Effect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                       void* pointer, float option)
{
    Note(opcode, index, value, option);
    switch (opcode)
    {
    case VST::kGetVstVersion:
#if defined(TESSEL_OLD_VERSION)
        return 1;
#else
        return 2400;
#endif
    case VST::kOpen:
#if defined(TESSEL_CRASH)
        std::raise(SIGSEGV);
#endif
        ReadWatchedFile();
        // Hosts answer these by setting the rate and size on the effect.
        s_host(effect, VST::kHostGetSampleRate, 0, 0, nullptr, 0.0f);
        s_host(effect, VST::kHostGetBlockSize, 0, 0, nullptr, 0.0f);
        return 0;
    case VST::kGetVendorString:
        WriteName(pointer, "Quillon Audio");
        return 1;
    case VST::kGetEffectName:
#if defined(TESSEL_UNNAMED)
        return 0;
#else
        WriteName(pointer, kEffectName);
        return 1;
#endif
    case VST::kGetParamName:
        if (index < 0 || index >= kParamCount)
            return 0;
#if defined(TESSEL_CROWDED)
        std::snprintf(static_cast<char*>(pointer), VST::kNameBufferSize, "Level %d", index + 1);
#else
        WriteName(pointer, kParams[index]);
#endif
        return 0;
    default:
        return 0;
    }
}

[[maybe_unused]] VST::Effect s_effect = {
#if defined(TESSEL_WRONG_MAGIC)
    0x12345678,
#else
    VST::kEffectMagic,
#endif
#if defined(TESSEL_NULL_DISPATCHER)
    nullptr,
#else
    &Dispatch,
#endif
    {nullptr, nullptr, nullptr}, 1, kParamCount, 0, kOutputs};

// A scan that takes as long as a test needs: the test removes the file.
[[maybe_unused]] void WaitWhileHeld()
{
    const char* hold = std::getenv("TESSEL_TEST_PLUGIN_HOLD");
    if (!hold || ::access(hold, F_OK) != 0)
        return;
    if (std::FILE* waiting = std::fopen((std::string(hold) + ".waiting").c_str(), "w"))
        std::fclose(waiting);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::access(hold, F_OK) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

VST::Effect* Create(VST::HostCallback host)
{
#if defined(TESSEL_SLOW)
    WaitWhileHeld();
#endif
    // Each examination starts here: the record holds the latest one.
    s_record = TestPluginRecord{};
    s_host = host;
    s_record.HostVersion = host(nullptr, VST::kHostVersion, 0, 0, nullptr, 0.0f);
#if defined(TESSEL_NULL_EFFECT)
    return nullptr;
#else
    return &s_effect;
#endif
}
}

extern "C" const TestPluginRecord* TesselTestPluginRecord()
{
    return &s_record;
}

// The entry point under the name the variant exports.
#if defined(TESSEL_UNNAMED)
#define TESSEL_ENTRY_NAME "main" // the older name; the program's own main is not it
#elif defined(TESSEL_NO_ENTRY)
#define TESSEL_ENTRY_NAME "CreateEffect"
#else
#define TESSEL_ENTRY_NAME "VSTPluginMain"
#endif
extern "C" VST::Effect* TesselTestEntry(VST::HostCallback host) __asm__(TESSEL_ENTRY_NAME);
extern "C" VST::Effect* TesselTestEntry(VST::HostCallback host)
{
    return Create(host);
}
