#include "Common/formats/PavrekTemplate.h"

#include "Common/formats/PavrekControlRecord.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr IDRun kPotRuns[] = {{0, 92}};
constexpr IDRun kRecordRuns[] = {
    {0, 0},     {93, 93},   {1, 7},     {94, 94},   {8, 9},     {95, 95},   {10, 16},   {96, 96},
    {17, 18},   {97, 97},   {19, 25},   {98, 98},   {26, 27},   {99, 99},   {28, 34},   {100, 100},
    {35, 36},   {101, 101}, {37, 43},   {102, 102}, {44, 45},   {103, 103}, {46, 51},   {104, 106},
    {52, 57},   {107, 109}, {58, 59},   {110, 111}, {60, 61},   {112, 113}, {62, 63},   {114, 115},
    {64, 71},   {116, 124}, {72, 79},   {125, 133}, {80, 80},   {134, 135}, {81, 81},   {136, 137},
    {82, 82},   {138, 139}, {83, 83},   {140, 141}, {84, 84},   {142, 142}, {85, 85},   {143, 143},
    {86, 89},   {91, 91},   {90, 90},   {92, 92},   {144, 148},
    {CPavrekTemplate::kSpareState, CPavrekTemplate::kSpareState},
};
constexpr CModelIDTable kIDs{
    .DumpLength = CPavrekTemplate::kDumpLength, .MaxControlID = 148, .PotRuns = kPotRuns, .RecordRuns = kRecordRuns};
static_assert(kIDs.StateCount() == 150);

// The zero bytes between the zones and the control records.
constexpr int kGapLength = 166;
} // namespace

CPavrekTemplate::CPavrekTemplate() : CModelTemplate(kIDs)
{
}

void CPavrekTemplate::ResetOwnParts()
{
    Audio.SetDefaults();
    for (CPavrekFXSettings& block : FX)
        block.SetDefaults();
    TemplateByte197 = 0;
    Trailer.Reset();
}

void CPavrekTemplate::ReadBody(const CSysExStream& data, int* pos)
{
    Audio.FromSysEx(data, pos);
    for (CPavrekFXSettings& block : FX)
        block.FromSysEx(data, pos);
    const unsigned char* b = data.data();
    TemplateByte197 = b[(*pos)++];
    ZonesEnabledFlag = (b[(*pos)++] & 0x01) != 0;
    ReadZones(data, pos);
    *pos += kGapLength;
    ForEachRecord([&](CBaseControlState& state, bool potKind) { PavrekControlFromSysEx(state, potKind, data, pos); });
    Trailer.Read(data, pos);
}

void CPavrekTemplate::WriteBody(CSysExStream& out) const
{
    out.AppendStream(Audio.ToSysEx());
    for (const CPavrekFXSettings& block : FX)
        out.AppendStream(block.ToSysEx());
    out.Append(TemplateByte197);
    out.Append(ZonesEnabledFlag ? 0x01 : 0x00);
    WriteZones(out);
    out.AppendZeros(kGapLength);
    ForEachRecord([&](const CBaseControlState& state, bool potKind) { PavrekControlToSysEx(state, potKind, out); });
    Trailer.Write(out);
}
