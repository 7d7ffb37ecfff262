#pragma once

#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"

#include <functional>
#include <vector>

// A template whose dump is one block of a model's dump between F0 and F7,
// read, written and laid out by that block's own codec: what a save merges
// back into the block's bytes, at the cost of the block alone.
class CBlockTemplate : public CEditorTemplate
{
public:
    struct Codec
    {
        int Length = 0;
        // Reads the block's bytes into the block's fields.
        std::function<void(const CSysExStream& data, int* pos)> Read;
        std::function<void(CSysExStream& out)> Write;
        std::function<CDumpByteLayout(int byte)> Layout;
    };

    explicit CBlockTemplate(Codec codec) : m_codec(std::move(codec)) {}

    // The dump of these block bytes.
    static CSysExStream Dump(const std::vector<unsigned char>& block)
    {
        std::vector<unsigned char> bytes{CSysExStream::kStart};
        bytes.insert(bytes.end(), block.begin(), block.end());
        bytes.push_back(CSysExStream::kEnd);
        return CSysExStream::FromRawBytes(std::move(bytes));
    }

    wxString GetName() const override { return {}; }
    void SetName(const wxString&) override {}
    int GetLength() const override { return m_codec.Length + 2; }
    void SetDefaults() override {}
    const CSysExHeader& GetHeader() const override { return m_header; }
    CSysExHeader& GetHeader() override { return m_header; }
    bool ZonesEnabled() const override { return false; }
    void EnableZones(bool) override {}
    CTemplateLocalData* GetLocals() override { return &m_locals; }
    CTemplateGroupData* GetGroups() override { return &m_groups; }
    int GetMaxControlID() const override { return -1; }
    CBaseControlState* GetControl(int) override { return nullptr; }

    bool ParseSysEx(const CSysExStream& data, int* pos) override
    {
        if (data.GetLength() - *pos != GetLength())
            return false;
        int p = *pos + 1;
        m_codec.Read(data, &p);
        *pos = p + 1;
        return true;
    }
    CSysExStream BuildSysEx() const override
    {
        CSysExStream out;
        out.Append(CSysExStream::kStart);
        m_codec.Write(out);
        out.Append(CSysExStream::kEnd);
        return out;
    }
    CDumpByteLayout GetByteLayout(int offset) const override
    {
        if (offset < 1 || offset > m_codec.Length)
            return {};
        return m_codec.Layout(offset - 1).InBlockAt(1);
    }

private:
    Codec m_codec;
    CSysExHeader m_header{CSysExHeader::kModelSarnix};
    CTemplateLocalData m_locals;
    CTemplateGroupData m_groups;
};
