#pragma once

#include <csignal>
#include <cstddef>
#include <thread>
#include <utility>

// A stack of the calling thread's own for signal handlers, for as long as
// the object lives: with it the crash handler still runs after the thread's
// stack overflowed. Every thread the program starts makes one first thing,
// on that thread; the main thread's comes with the crash handler.
class CSignalStack
{
public:
    CSignalStack();
    ~CSignalStack();
    CSignalStack(const CSignalStack&) = delete;
    CSignalStack& operator=(const CSignalStack&) = delete;

private:
    void* m_memory = nullptr;
    std::size_t m_size = 0;
    stack_t m_previous{};
};

// A thread that runs body with a signal stack of its own: how the program
// starts every thread of its own.
template <class Body>
std::thread ThreadWithSignalStack(Body body)
{
    return std::thread([body = std::move(body)]() mutable {
        const CSignalStack signalStack;
        body();
    });
}
