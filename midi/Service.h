#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The operating system's MIDI service as the MIDI library needs it: a client,
// its sources and destinations with their names, input ports that deliver
// packets on a thread of their own, and output ports that send short messages
// and System Exclusive messages asynchronously. Two backends implement it:
// the ALSA sequencer and an in-process virtual one.
namespace MIDI
{
// A platform call that failed; the text names the operation.
class ServiceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One source or destination as listed by the client. A name the service
// cannot read is absent; an endpoint without a device has no device name.
struct Endpoint
{
    std::optional<std::string> name;
    std::optional<std::string> deviceName;
    std::optional<std::string> model;
    std::uint64_t address = 0; // the backend's own reference
};

struct EndpointState
{
    int uniqueID = 0;
    int deviceID = 0; // 0 when the endpoint has no device
    bool online = false;
};

// Called on the input port's thread with one packet: either one System
// Exclusive chunk or whole short messages. time is in nanoseconds of the
// host clock, 0 when the service has no time stamp.
using PacketHandler =
    std::function<void(const std::uint8_t* bytes, std::size_t length, std::uint64_t time)>;

// Called exactly once for every accepted System Exclusive send, from another
// thread than the sender's: delivered true once all the bytes have gone to
// the device, false when they could not all go (the send was cut short, the
// port closed with it still in flight, the device went).
using SendCompletion = std::function<void(bool delivered)>;

// Connected while it exists. Its destruction disconnects and returns only
// once no call of its handler is running or can start.
class InputPort
{
public:
    virtual ~InputPort() = default;
};

// Its destruction cuts short a send still in flight, as CutSysex does, and
// returns once no completion can arrive.
class OutputPort
{
public:
    virtual ~OutputPort() = default;
    // Whole short messages, sent at once.
    virtual bool Send(const std::uint8_t* bytes, std::size_t length) = 0;
    // Returns at once; false when refused (done is then never called).
    virtual bool SendSysex(std::vector<std::uint8_t> bytes, SendCompletion done) = 0;
    // Every System Exclusive send accepted so far ends now: nothing more of
    // it goes out, and a device that got part of it gets F7 after that part,
    // so that it drops the message instead of waiting inside it. Returns once
    // their completions have run, each told false for a send cut short and
    // true for one that had all gone before.
    virtual void CutSysex() = 0;
};

class Client
{
public:
    virtual ~Client() = default;
    // The current sources and destinations, in the service's order, without
    // the program's own ports.
    virtual std::vector<Endpoint> Sources() = 0;
    virtual std::vector<Endpoint> Destinations() = 0;
    // Both throw ServiceError when the port cannot be made or connected, also
    // when the endpoint is no longer the one that was listed.
    virtual std::unique_ptr<InputPort> ConnectInput(const std::string& portName,
                                                    const Endpoint& source,
                                                    PacketHandler handler) = 0;
    virtual std::unique_ptr<OutputPort> ConnectOutput(const std::string& portName,
                                                      const Endpoint& destination) = 0;
    virtual EndpointState State(const Endpoint& endpoint) = 0;
};

class Service
{
public:
    virtual ~Service() = default;
    // Throws ServiceError when there is no MIDI service to talk to.
    virtual std::shared_ptr<Client> CreateClient(const std::string& name) = 0;
};
} // namespace MIDI
