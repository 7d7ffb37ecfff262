#pragma once

#include "Common/model/SysExStream.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Each test gets a fresh virtual MIDI service and a manager in its state
// before Initialise.
class VirtualMidiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MIDIManager::ResetForTesting();
        midi = std::make_shared<MIDI::VirtualService>();
        MIDI::SetService(midi);
    }
    void TearDown() override
    {
        MIDIManager::ResetForTesting();
        MIDI::SetService(nullptr);
    }

    std::shared_ptr<MIDI::VirtualService> midi;
};

// Records every listener call, in order, into a log it may share with others.
class RecordingListener : public IMessageListener, public ISysExListener, public IProgressListener
{
public:
    explicit RecordingListener(std::vector<std::string>& log, std::string name = "")
        : m_log(log), m_name(std::move(name))
    {
    }

    void OnMessage(int status, int data1, int data2) override
    {
        m_log.push_back(m_name + "message " + std::to_string(status) + " " + std::to_string(data1) +
                        " " + std::to_string(data2));
    }
    void OnCompleteSysEx(const CSysExStream& stream) override
    {
        Received.push_back(stream.Bytes());
        m_log.push_back(m_name + "sysex");
        if (OnSysEx)
            OnSysEx();
    }
    void OnInterruptedSysEx(const CSysExStream& received) override
    {
        Interrupted.push_back(received.Bytes());
        m_log.push_back(m_name + "interrupted");
    }
    void OnSysExAfterListen(const CSysExStream& message, bool interrupted) override
    {
        (interrupted ? InterruptedAfter : After).push_back(message.Bytes());
        m_log.push_back(m_name + (interrupted ? "interrupted after" : "sysex after"));
        if (OnAfter)
            OnAfter();
    }
    void OnUpdate() override { m_log.push_back(m_name + "update"); }
    void OnIdle() override { m_log.push_back(m_name + "idle"); }
    void OnSuccess() override
    {
        m_log.push_back(m_name + "success");
        if (OnSucceeded)
            OnSucceeded();
    }
    void OnFailure() override { m_log.push_back(m_name + "failure"); }

    // Whole messages of its listen, in order.
    std::vector<std::vector<unsigned char>> Received;
    // What had come of messages of its running listen that were interrupted.
    std::vector<std::vector<unsigned char>> Interrupted;
    // Whole and interrupted messages that began in its listens once ended.
    std::vector<std::vector<unsigned char>> After;
    std::vector<std::vector<unsigned char>> InterruptedAfter;
    std::function<void()> OnSysEx;
    std::function<void()> OnAfter;
    std::function<void()> OnSucceeded;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};
