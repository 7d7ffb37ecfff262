// Feeds arbitrary bytes to every reader of System Exclusive input: as a file
// to the file readers, as a stream to the block readers.
#include "Common/model/DeviceOS.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExMetaStream.h"
#include "Common/model/SysExStream.h"
#include "tests/support/TestHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <wx/filename.h>
#include <wx/init.h>

namespace
{
struct SInput
{
    const std::uint8_t* data;
    std::size_t size;
    const wxFileName& file;
    const CSysExStream& stream;
};

void ReadFirstMessage(const SInput& in)
{
    CSysExStream message;
    unsigned next = 0;
    if (message.ReadFromFile(in.file, 0, &next) && next > in.size)
        std::abort();
}

void ReadMetaStream(const SInput& in)
{
    CSysExMetaStream messages;
    messages.ReadFromFile(in.file);
    std::size_t total = 0;
    for (const CSysExStream& message : messages.GetMessages())
        total += message.size();
    // Each byte of the file belongs to at most one message.
    if (total > in.size)
        std::abort();
}

void ReadDeviceOS(const SInput& in)
{
    CDeviceOS image;
    if (image.ReadFromFile(in.file))
        image.GetVersion();
    image.HasVersion();
}

void ReadHeaderAt(const CSysExStream& stream, int pos)
{
    CSysExHeader header(CSysExHeader::kModelKalvo);
    const int start = pos;
    header.FromSysEx(stream, &pos);
    if (pos != start && pos != start + CSysExHeader::kLength)
        std::abort();
    header.GetTemplateModel();
    header.GetOSVersion();
}

// Every position around the stream, and one taken from the input's first bytes.
void ReadHeaders(const SInput& in)
{
    const int length = in.stream.GetLength();
    for (int pos = -1; pos <= length + 1; ++pos)
        ReadHeaderAt(in.stream, pos);
    if (in.size >= sizeof(std::int32_t))
    {
        std::int32_t pos;
        std::memcpy(&pos, in.data, sizeof pos);
        ReadHeaderAt(in.stream, pos);
    }
}

// One line per reader.
void (*const kReaders[])(const SInput&) = {
    ReadFirstMessage,
    ReadMetaStream,
    ReadDeviceOS,
    ReadHeaders,
};

struct SSetup
{
    wxInitializer wx;
    CTestHost host;
    std::string path;
};

SSetup* g_setup = nullptr;

void RemoveInputFile()
{
    if (g_setup)
        std::filesystem::remove(g_setup->path);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_setup = new SSetup;
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0 || !g_setup->wx.IsOk())
        std::abort();
    close(fd);
    g_setup->path = pattern;
    std::atexit(RemoveInputFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(g_setup->path.c_str(), "wb");
    if (!out || (size && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
        std::abort();

    const wxFileName file(g_setup->path);
    const CSysExStream stream(std::span<const unsigned char>(data, size));
    const SInput input{data, size, file, stream};
    for (auto reader : kReaders)
        reader(input);
    g_setup->host.Messages.clear();
    return 0;
}
