#pragma once

#include "midi/ICriticalSection.h"

#include <deque>
#include <memory>

namespace MIDI
{
// First-in-first-out queue between the MIDI thread (the producer) and the
// main thread (the one consumer). Push and Pop wait for the lock at most
// kLockTimeoutMs; Poll never waits.
template <class T>
class LocalQueue
{
public:
    static constexpr int kLockTimeoutMs = 2000;

    LocalQueue() : m_lock(CreateCriticalSection()) {}
    LocalQueue(const LocalQueue&) = delete;
    LocalQueue& operator=(const LocalQueue&) = delete;

    // False, and the item dropped, when the lock was not obtained in time.
    bool Push(const T& item)
    {
        if (!m_lock->Enter(kLockTimeoutMs))
            return false;
        m_items.push_back(item);
        m_lock->Exit();
        return true;
    }

    // Whether an item waits; false too while the producer holds the lock.
    bool Poll() const
    {
        if (!m_lock->TryEnter())
            return false;
        const bool any = !m_items.empty();
        m_lock->Exit();
        return any;
    }

    // The oldest item, or an empty T when the lock was not obtained in time
    // (or the queue is empty: callers Poll first).
    T Pop()
    {
        if (!m_lock->Enter(kLockTimeoutMs))
            return T();
        T item;
        if (!m_items.empty())
        {
            item = std::move(m_items.front());
            m_items.pop_front();
        }
        m_lock->Exit();
        return item;
    }

    void Flush()
    {
        if (!m_lock->Enter(kLockTimeoutMs))
            return;
        m_items.clear();
        m_lock->Exit();
    }

private:
    std::deque<T> m_items;
    std::unique_ptr<ICriticalSection> m_lock;
};
} // namespace MIDI
