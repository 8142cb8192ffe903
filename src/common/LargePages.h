#pragma once
// Memory for large arrays in large pages (2 MB) where the system gives them: the first touch
// of a fresh page costs far more than writing its bytes, and an array of megabytes filled for
// the first time touches hundreds of small pages but only a few large ones. On Linux the
// memory is mapped aligned on a large page and advised to be backed by large pages (the
// system's choice); elsewhere it is plain memory.
#include <cstddef>
#include <new>

namespace common {

inline constexpr std::size_t LargePage = std::size_t(2) << 20;

// `bytes` (a multiple of LargePage) of memory aligned on LargePage; throws std::bad_alloc.
void* mapLargePages(std::size_t bytes);
// Memory of mapLargePages given back, with its size.
void unmapLargePages(void* p, std::size_t bytes) noexcept;

// An allocator that takes an array of half a large page or more in large pages
// (mapLargePages), and a smaller one as operator new does.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= LargePage / 2)
            return static_cast<T*>(mapLargePages(mapped(bytes)));
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= LargePage / 2)
            unmapLargePages(p, mapped(bytes));
        else
            ::operator delete(p);
    }
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }

private:
    static std::size_t mapped(std::size_t bytes) { return (bytes + LargePage - 1) / LargePage * LargePage; }
};

} // namespace common
