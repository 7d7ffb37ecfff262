#include "Common/crashreport/SignalStack.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace
{
// Room for the crash handler: it writes the backtrace and the memory map.
constexpr std::size_t kHandlerStackSize = 64 * 1024;
}

CSignalStack::CSignalStack()
{
    const long least = ::sysconf(_SC_SIGSTKSZ);
    m_size = std::max(kHandlerStackSize, least > 0 ? static_cast<std::size_t>(least) : 0);
    void* memory = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = m_size;
    if (::sigaltstack(&stack, &m_previous) != 0)
    {
        ::munmap(memory, m_size);
        return;
    }
    m_memory = memory;
}

CSignalStack::~CSignalStack()
{
    if (!m_memory)
        return;
    // Whatever the thread had before (a sanitizer's stack, or none) is its
    // own again.
    m_previous.ss_flags &= SS_DISABLE;
    ::sigaltstack(&m_previous, nullptr);
    ::munmap(m_memory, m_size);
}
