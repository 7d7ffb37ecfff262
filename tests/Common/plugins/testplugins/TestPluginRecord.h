#pragma once

#include <cstdint>

// What a test plug-in noted during its latest examination; the tests find it
// through the exported function TesselTestPluginRecord, since an examined
// plug-in stays loaded.
struct TestPluginCall
{
    std::int32_t Opcode;
    std::int32_t Index;
    std::intptr_t Value;
    float Option;

    bool operator==(const TestPluginCall&) const = default;
};

struct TestPluginRecord
{
    // The host's answer to the version question asked before the effect existed.
    std::intptr_t HostVersion;
    int CallCount;
    // Every dispatcher request, in the order they came.
    TestPluginCall Calls[64];
    // The file named by TESSEL_TEST_PLUGIN_WATCH as it was while the
    // plug-in was being opened.
    char WatchedFileAtOpen[8192];
};

using TestPluginRecordFunction = const TestPluginRecord* (*)();
