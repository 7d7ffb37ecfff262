#pragma once

#include "midi/ICriticalSection.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>

namespace MIDI
{
// First-in-first-out queue between the MIDI thread (the producer) and the
// main thread (the one consumer). Push and Pop wait for the lock at most
// kLockTimeoutMs; Poll never waits.
//
// A queue may hold at most a given number of items, so that a device that
// sends faster than the main thread drains cannot take all memory: when it
// is full, a push either drops the oldest item (the newest matter most, as
// for short messages) or is refused (what arrived first matters most).
template <class T>
class LocalQueue
{
public:
    static constexpr int kLockTimeoutMs = 2000;
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

    enum class WhenFull
    {
        DropOldest,
        Refuse,
    };

    explicit LocalQueue(std::size_t capacity = kUnbounded, WhenFull whenFull = WhenFull::Refuse)
        : m_capacity(capacity == 0 ? 1 : capacity), m_whenFull(whenFull), m_lock(CreateCriticalSection())
    {
    }
    LocalQueue(const LocalQueue&) = delete;
    LocalQueue& operator=(const LocalQueue&) = delete;

    // False, and the item dropped, when the lock was not obtained in time or
    // a full queue refuses it. wasEmpty (when given) tells whether the item
    // is the only one now waiting.
    bool Push(const T& item, bool* wasEmpty = nullptr)
    {
        if (!m_lock->Enter(kLockTimeoutMs))
            return false;
        bool queued = true;
        if (m_items.size() >= m_capacity)
        {
            if (m_whenFull == WhenFull::DropOldest)
                m_items.pop_front();
            else
                queued = false;
        }
        if (queued)
            m_items.push_back(item);
        if (wasEmpty)
            *wasEmpty = queued && m_items.size() == 1;
        m_count.store(m_items.size(), std::memory_order_release);
        m_lock->Exit();
        return queued;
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

    // How many items wait, without taking the lock: a hint that may be
    // behind the producer by one push, never ahead of it.
    std::size_t Count() const { return m_count.load(std::memory_order_acquire); }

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
        m_count.store(m_items.size(), std::memory_order_release);
        m_lock->Exit();
        return item;
    }

    void Flush()
    {
        if (!m_lock->Enter(kLockTimeoutMs))
            return;
        m_items.clear();
        m_count.store(0, std::memory_order_release);
        m_lock->Exit();
    }

private:
    std::deque<T> m_items;
    std::atomic<std::size_t> m_count{0};
    const std::size_t m_capacity;
    const WhenFull m_whenFull;
    std::unique_ptr<ICriticalSection> m_lock;
};
} // namespace MIDI
