#pragma once

#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "tests/support/DumpEdits.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Checks that the tests of the older models' formats share.
namespace OlderFormatChecks
{
using DumpEdits::ByteEdits;
using SysExBytes::Bytes;

// A control record as the dump holds it, what is read from it, and how it
// is written back.
struct RecordCase
{
    const char* title;
    bool potKind;
    ByteEdits bytes; // where the record differs from a reset one
    std::function<void(const CBaseControlState&)> check;
    ByteEdits rewritten; // where the rewritten record differs from the read one
};

inline void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.title;
}

// A model's record codec.
using RecordReader = bool (*)(CBaseControlState&, bool potKind, const CSysExStream&, int* pos);
using RecordWriter = void (*)(const CBaseControlState&, bool potKind, CSysExStream&);

inline void ExpectRecordReadAndWrittenBack(const RecordCase& c, const Bytes& resetRecord, RecordReader read,
                                           RecordWriter write)
{
    const Bytes record = DumpEdits::Edited(resetRecord, c.bytes);
    CBaseControlState state;
    int pos = 0;
    ASSERT_TRUE(read(state, c.potKind, DumpEdits::Stream(record), &pos));
    EXPECT_EQ(pos, static_cast<int>(record.size()));
    c.check(state);

    CSysExStream out;
    write(state, c.potKind, out);
    EXPECT_EQ(out.Bytes(), DumpEdits::Edited(record, c.rewritten));
}

// The dump as a template that read it saves it: unchanged, but that a
// message always ends with F7, however the one read ended.
inline Bytes SavedAsRead(Bytes dump)
{
    dump.back() = CSysExStream::kEnd;
    return dump;
}

// The template read the dump and holds all of it but the masked bits: its
// mask is exactly the given one, its own dump differs from the input in
// exactly those bits, and it writes the input back unchanged.
inline void ExpectMaskedExactly(const CEditorTemplate& templ, const Bytes& dump, const Bytes& mask)
{
    EXPECT_EQ(DumpEdits::Marked(templ.GetDataErrorMask().Bytes()), DumpEdits::Marked(mask));
    EXPECT_EQ(templ.GetDataErrorMask().Bytes().size(), dump.size());
    Bytes rewritten = dump;
    for (std::size_t i = 0; i < rewritten.size() && i < mask.size(); ++i)
        rewritten[i] ^= mask[i];
    EXPECT_EQ(templ.BuildSysEx().Bytes(), rewritten);
    EXPECT_EQ(templ.ToSysEx().Bytes(), SavedAsRead(dump));
}

// Every ID up to the highest is a control of the kind isPot says, found by
// the lookup of its kind only.
template <class Template, class IsPot>
void ExpectControlKinds(Template& templ, IsPot isPot)
{
    for (int id = 0; id <= templ.GetMaxControlID(); ++id)
    {
        EXPECT_EQ(templ.GetPotControl(id) != nullptr, isPot(id)) << id;
        EXPECT_EQ(templ.GetButtonControl(id) != nullptr, !isPot(id)) << id;
        EXPECT_NE(templ.GetControl(id), nullptr) << id;
    }
    EXPECT_EQ(templ.GetControl(-1), nullptr);
    EXPECT_EQ(templ.GetControl(templ.GetMaxControlID() + 1), nullptr);
}
}
