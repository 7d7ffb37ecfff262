#pragma once

#include <cstddef>
#include <cstdint>

// The few parts of the VST 2 plug-in interface that the scan uses, written
// from its published description: the leading fields of the effect record,
// the dispatcher and host-callback shapes, and the requests made in each
// direction.
namespace VST
{
struct Effect;

// Every request, to the plug-in or to the host: (effect, opcode, index,
// value, pointer, option).
using Dispatcher = std::intptr_t (*)(Effect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                     void* pointer, float option);
using HostCallback = Dispatcher;
// The plug-in's exported entry point: takes the host callback, returns
// the plug-in's effect record or null.
using EntryPoint = Effect* (*)(HostCallback host);

// The record's fields as far as the scan reads them; the plug-in owns the
// record and what follows these fields.
struct Effect
{
    std::int32_t Magic;
    Dispatcher Dispatch;
    void* Unused[3]; // audio and parameter-value functions
    std::int32_t ProgramCount;
    std::int32_t ParamCount;
    std::int32_t InputCount;
    std::int32_t OutputCount;
};

// The four characters "VstP".
constexpr std::int32_t kEffectMagic = 0x56737450;

// Requests to the plug-in.
enum Opcode : std::int32_t
{
    kOpen = 0,
    kClose = 1,
    kGetParamName = 8,
    kSetSampleRate = 10,
    kSetBlockSize = 11,
    kMainsChanged = 12,
    kConnectOutput = 32,
    kSetBlockSizeAndSampleRate = 43,
    kGetEffectName = 45,
    kGetVendorString = 47,
    kGetVstVersion = 58,
};

// Requests from the plug-in to the host.
enum HostOpcode : std::int32_t
{
    kHostVersion = 1,
    kHostGetSampleRate = 16,
    kHostGetBlockSize = 17,
};

// What the scan gives the plug-in.
constexpr std::intptr_t kHostVersionAnswer = 2300;
constexpr float kSampleRate = 44100.0f;
constexpr std::intptr_t kBlockSize = 512;
// A name buffer: room for 512 bytes and a terminating zero.
constexpr std::size_t kNameBufferSize = 513;
}
