#include "midi/AlsaService.h"
#include "midi/VirtualFolderService.h"
#include "tests/midi/threads/MidiTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

// Sets TESSEL_MIDI for one test and puts back what was there.
class MidiSetting : public CScopedEnvironment
{
public:
    explicit MidiSetting(const std::string& value) { Set("TESSEL_MIDI", value); }
};

class VirtualFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MIDIManager::ResetForTesting();
        MIDI::SetService(nullptr);
        ASSERT_FALSE(folder.Path().empty());
        fs::create_directory(folder.Path("Tessel"));
        fs::create_directory(folder.Path("Another"));
    }
    void TearDown() override { MIDIManager::ResetForTesting(); }

    // Ticks until the send handed to listener is reported (at most ten
    // seconds); the last line of the log.
    static std::string TickUntilReported(const std::vector<std::string>& log)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while ((log.empty() || log.back() == "update") && std::chrono::steady_clock::now() < deadline)
        {
            MIDIManager::Tick();
            std::this_thread::sleep_for(1ms);
        }
        return log.empty() ? "" : log.back();
    }

    void WriteToPipe(const std::string& device, const Bytes& bytes)
    {
        const int fd = ::open((folder.Path(device) / "in").c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    CTempFolder folder;
};

TEST_F(VirtualFolderTest, EachSubFolderIsADevice)
{
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));

    ASSERT_EQ(MIDIManager::GetDeviceCount(), 4);
    EXPECT_EQ(MIDIManager::GetDeviceName(0), "Another");
    EXPECT_EQ(MIDIManager::GetDeviceName(1), "Tessel");
    EXPECT_EQ(MIDIManager::GetDeviceName(2), "Another");
    EXPECT_EQ(MIDIManager::GetDeviceName(3), "Tessel");
    EXPECT_TRUE(fs::is_fifo(folder.Path("Tessel") / "in"));
}

TEST_F(VirtualFolderTest, BytesInThePipeArriveAndSentBytesGoToOut)
{
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectInputContaining("Tessel"));
    ASSERT_TRUE(MIDIManager::SelectOutputContaining("Tessel"));
    std::vector<std::string> log;
    RecordingListener listener(log);
    MIDIManager::AddMessageListener(&listener);
    ASSERT_TRUE(MIDIManager::StartListening(&listener, nullptr));

    const Bytes dump = SysExBytes::Message(600, 5);
    WriteToPipe("Tessel", SysExBytes::Concat({{0x90, 0x3C, 0x64}, dump}));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (log.size() < 2 && std::chrono::steady_clock::now() < deadline)
    {
        MIDIManager::Tick();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"sysex", "message 144 60 100"}));
    ASSERT_EQ(listener.Received.size(), 1u);
    EXPECT_EQ(listener.Received[0], dump);

    const Bytes sent = SysExBytes::Message(40, 9);
    log.clear();
    ASSERT_TRUE(MIDIManager::StartSending(sent, &listener));
    EXPECT_EQ(TickUntilReported(log), "success");
    EXPECT_EQ(folder.Read("Tessel/out"), sent);
    EXPECT_FALSE(fs::exists(folder.Path("Another") / "out"));
}

TEST_F(VirtualFolderTest, ADeviceWhoseInIsNoPipeHasAnInputThatCannotBeOpened)
{
    std::ofstream(folder.Path("Tessel") / "in").put('x'); // a plain file: nothing can be read
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));
    EXPECT_FALSE(MIDIManager::SelectInputContaining("Tessel"));
    // Its output and the other device are as ever.
    EXPECT_TRUE(MIDIManager::SelectOutputContaining("Tessel"));
    EXPECT_TRUE(MIDIManager::SelectInputContaining("Another"));
}

TEST_F(VirtualFolderTest, ASendThatCannotBeWrittenToOutFails)
{
    fs::create_directory(folder.Path("Tessel") / "out"); // not a file: nothing can be appended
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectOutputContaining("Tessel"));
    std::vector<std::string> log;
    RecordingListener listener(log);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(40, 9), &listener));
    TickUntilReported(log);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "failure"}));
    EXPECT_EQ(errors, "MIDI: cannot append to " + (folder.Path("Tessel") / "out").string() + ": Is a directory\n");

    // The output is not left waiting for a send that never went.
    fs::remove(folder.Path("Tessel") / "out");
    log.clear();
    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(40, 9), &listener));
    TickUntilReported(log);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "success"}));
    EXPECT_EQ(folder.Read("Tessel/out"), SysExBytes::Message(40, 9));
}

// A slow device: a message is at the device (in out, and reported sent)
// once it has taken it, after its delay, and the next one waits for that.
TEST_F(VirtualFolderTest, ADelayFileMakesTheDeviceTakeItsTimeOverEachMessage)
{
    std::ofstream(folder.Path("Tessel") / "delay-ms") << "300\n";
    std::ofstream(folder.Path("Another") / "delay-ms") << "soon\n";
    MidiSetting setting("virtual:" + folder.Path().string());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(MIDIManager::Initialise(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "MIDI: " + (folder.Path("Another") / "delay-ms").string() +
                  " holds neither a number of milliseconds from 0 to 10000 nor \"never\"; ignored\n");

    const std::vector<unsigned char> message = SysExBytes::Message(40, 9);
    for (const std::string device : {"Tessel", "Another"})
    {
        ASSERT_TRUE(MIDIManager::SelectOutputContaining(device));
        std::vector<std::string> log;
        RecordingListener listener(log);
        // Handed over back to back.
        ASSERT_TRUE(MIDIManager::StartSending(message, &listener));
        ASSERT_TRUE(MIDIManager::StartSending(message, &listener));
        for (int sent = 1; sent <= 2; ++sent)
        {
            const std::size_t before = folder.Read(device + "/out").size();
            const auto from = std::chrono::steady_clock::now();
            MIDIManager::Tick(); // written
            if (device == "Tessel")
            {
                EXPECT_EQ(log, std::vector<std::string>{"update"}) << "send " << sent;
                EXPECT_EQ(folder.Read(device + "/out").size(), before) << "send " << sent;
            }
            EXPECT_EQ(TickUntilReported(log), "success") << device << ": send " << sent;
            log.clear();
            EXPECT_EQ(folder.Read(device + "/out").size(), before + message.size()) << device << ": send " << sent;
            if (device == "Tessel")
            {
                EXPECT_GE(std::chrono::steady_clock::now() - from, 300ms) << "send " << sent;
            }
        }
        EXPECT_EQ(folder.Read(device + "/out"), SysExBytes::Concat({message, message}));
    }
}

// A message dropped while the slow device takes it: out gets the part the
// device had taken, ended by F7, at once, and nothing more of it later.
TEST_F(VirtualFolderTest, AMessageCutShortLeavesInOutWhatTheDeviceTookEndedByF7)
{
    std::ofstream(folder.Path("Tessel") / "delay-ms") << "10000\n";
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectOutputContaining("Tessel"));
    std::vector<std::string> log;
    RecordingListener listener(log);
    const Bytes message = SysExBytes::Message(4112, 6);

    ASSERT_TRUE(MIDIManager::StartSending(message, &listener, {"template", "templates", "One"}));
    MIDIManager::Tick();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(MIDIManager::DropSends().size(), 1u);
    const Bytes out = folder.Read("Tessel/out");
    ASSERT_GE(out.size(), 2u);
    EXPECT_LT(out.size(), message.size());
    EXPECT_EQ(out.back(), 0xF7);
    EXPECT_TRUE(std::equal(out.begin(), out.end() - 1, message.begin()));

    MIDIManager::Shutdown(); // the devices end with the client
    EXPECT_EQ(folder.Read("Tessel/out"), out);
    EXPECT_EQ(log, std::vector<std::string>{"update"});
}

// A device that takes nothing: the message stays in flight, nothing reaches
// out, and the send fails once a message may take no longer.
TEST_F(VirtualFolderTest, ADeviceThatNeverTakesAMessageKeepsItInFlight)
{
    std::ofstream(folder.Path("Tessel") / "delay-ms") << "never\n";
    MidiSetting setting("virtual:" + folder.Path().string());
    ASSERT_TRUE(MIDIManager::Initialise(false));
    ASSERT_TRUE(MIDIManager::SelectOutputContaining("Tessel"));
    MIDIManager::SetSendTimeLimitForTesting(300ms);
    std::vector<std::string> log;
    RecordingListener listener(log);

    ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(40, 9), &listener));
    const auto from = std::chrono::steady_clock::now();
    EXPECT_EQ(TickUntilReported(log), "failure");
    EXPECT_GE(std::chrono::steady_clock::now() - from, 300ms);
    EXPECT_TRUE(folder.Read("Tessel/out").empty());
}

TEST_F(VirtualFolderTest, UnknownSettingsAreRefused)
{
    MidiSetting setting("virtual:");
    EXPECT_THROW(MIDI::CreateDefaultService(), MIDI::ServiceError);
    EXPECT_FALSE(MIDIManager::Initialise(false));
    EXPECT_EQ(MIDIManager::GetDeviceCount(), -1);
}

TEST_F(VirtualFolderTest, AMissingFolderIsRefused)
{
    MidiSetting setting("virtual:" + (folder.Path() / "missing").string());
    EXPECT_THROW(MIDI::CreateDefaultService(), MIDI::ServiceError);
}

TEST_F(VirtualFolderTest, AlsaIsTheDefault)
{
    MidiSetting setting("alsa");
    EXPECT_NE(dynamic_cast<MIDI::AlsaService*>(MIDI::CreateDefaultService().get()), nullptr);
    setting.Unset("TESSEL_MIDI");
    EXPECT_NE(dynamic_cast<MIDI::AlsaService*>(MIDI::CreateDefaultService().get()), nullptr);
}
} // namespace
