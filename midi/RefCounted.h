#pragma once

#include <cstdint>
#include <utility>

namespace MIDI
{
// Base of the port objects: made with one reference, deleted when the last
// holder lets go. Main thread only.
class RefCounted
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() { ++m_references; }
    void Release()
    {
        if (--m_references == 0)
            delete this;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::int32_t m_references = 1;
};

// Holds one reference to a RefCounted object.
template <class T>
class Reference
{
public:
    Reference() = default;
    // Takes over the reference that the object was made with.
    static Reference Adopt(T* object)
    {
        Reference result;
        result.m_object = object;
        return result;
    }

    Reference(const Reference& other) : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    Reference(Reference&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Reference& operator=(Reference other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Reference() { Reset(); }

    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
} // namespace MIDI
