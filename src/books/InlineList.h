#pragma once
// A short list of trivially copyable values kept inside its owner: the first N entries need no
// allocation, longer lists move to the heap. A book document touches few groups, accounts and
// VAT rates, so its lists nearly always stay inline.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include <QtGlobal>

namespace vlt::books {

template <class T, std::size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T>, "kept by copying bytes");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(const InlineList& o) { assign(o); }
    InlineList& operator=(const InlineList& o) {
        if (this != &o) {
            m_size = 0;
            assign(o);
        }
        return *this;
    }
    ~InlineList() = default;

    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_heap ? std::size_t(m_capacity) : N; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& operator[](std::size_t i) { return data()[i]; }

    void clear() { m_size = 0; }
    void reserve(std::size_t n) {
        if (n > capacity()) grow(n);
    }
    void push_back(const T& v) { insert(end(), v); }
    // Inserts before `at`, moving the later entries one place on.
    T* insert(T* at, const T& v) {
        const std::size_t i = std::size_t(at - data());
        if (m_size == capacity()) grow(std::max<std::size_t>(capacity() * 2, N));
        T* d = data();
        std::memmove(d + i + 1, d + i, (m_size - i) * sizeof(T));
        std::memcpy(static_cast<void*>(d + i), &v, sizeof(T));
        ++m_size;
        return d + i;
    }

private:
    // The inline room is left uninitialised: entries come into it by copy only.
    T* data() { return m_heap ? m_heap.get() : std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* data() const { return m_heap ? m_heap.get() : std::launder(reinterpret_cast<const T*>(m_inline)); }
    void assign(const InlineList& o) {
        reserve(o.m_size);
        std::memcpy(data(), o.data(), o.m_size * sizeof(T));
        m_size = o.m_size;
    }
    void grow(std::size_t n) {
        std::unique_ptr<T[]> to(new T[n]);
        std::memcpy(to.get(), data(), m_size * sizeof(T));
        m_heap = std::move(to);
        m_capacity = quint32(n);
    }

    alignas(T) unsigned char m_inline[N * sizeof(T)];
    std::unique_ptr<T[]> m_heap;
    quint32 m_size = 0;
    quint32 m_capacity = 0;
};

}  // namespace vlt::books
