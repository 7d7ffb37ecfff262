// Feeds arbitrary bytes to what takes MIDI from a device: as a stream read
// in pieces (the folder device's framer) and as packets (the input's
// parser, as the MIDI thread calls it), then every System Exclusive message
// the input hands over, whole or interrupted, to a bank receive.
#include "Common/formats/SarnixTemplate.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/BankReceive.h"
#include "midi/Input.h"
#include "midi/PacketFramer.h"
#include "midi/PacketParser.h"
#include "midi/StatusBytes.h"
#include "product/TesselBulkDump.h"
#include "tests/support/QueueOnlyInput.h"
#include "tests/support/TestHost.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// A message the input hands over: F0 first; whole, F7 last; no other
// status byte inside; never longer than the input keeps.
void Check(const MIDI::ReceivedSysex& message)
{
    const std::vector<std::uint8_t>& bytes = message.bytes;
    if (bytes.empty() || bytes.front() != MIDI::kSysexStart || bytes.size() > MIDI::Input::kMaxSysexBytes)
        std::abort();
    const std::size_t inside = message.interrupted ? bytes.size() : bytes.size() - 1;
    if (!message.interrupted && bytes.back() != MIDI::kSysexEnd)
        std::abort();
    if (std::any_of(bytes.begin() + 1, bytes.begin() + static_cast<long>(inside),
                    [](std::uint8_t byte) { return byte >= MIDI::kFirstStatus; }))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CTestHost host;
    if (size == 0)
        return 0;
    // The first byte picks the pieces' length.
    const std::size_t piece = 1 + data[0] % 64;
    ++data;
    --size;

    MIDI::Reference<QueueOnlyInput> input = MIDI::Reference<QueueOnlyInput>::Adopt(new QueueOnlyInput);
    MIDI::PacketFramer framer;
    std::uint32_t conversation = 1;
    for (std::size_t at = 0; at < size; at += piece)
    {
        // A conversation begins now and then, as listens start and end.
        input->SetConversation(conversation += data[at] == 0x7F ? 1 : 0);
        framer.Feed(data + at, std::min(piece, size - at), [&input](std::vector<std::uint8_t> packet) {
            MIDI::ParsePacket(*input.Get(), packet.data(), packet.size(), 1);
        });
        // The same bytes as packets of their own, framed or not.
        MIDI::ParsePacket(*input.Get(), data + at, std::min(piece, size - at), 1);
    }

    CBankReceive receive(std::make_unique<CTesselBulkDump>(), [] { return std::make_unique<CSarnixTemplate>(); },
                         true);
    while (input->PollSysex())
    {
        const MIDI::ReceivedSysex message = input->PopSysex();
        Check(message);
        if (message.conversation == 0 || message.conversation > conversation)
            std::abort();
        const CSysExStream stream(message.bytes);
        const CBankReceive::eStep step = message.interrupted ? receive.TakeInterrupted(stream) : receive.Take(stream);
        if (receive.GetStored() > receive.GetCount())
            std::abort();
        if (step == CBankReceive::eStep::Ended || step == CBankReceive::eStep::Complete)
            break;
    }
    receive.DescribePassedOver();
    return 0;
}
