#include "common/LargePages.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace common {

void* mapLargePages(std::size_t bytes)
{
#ifdef __linux__
    // a large page more, then the ends cut off: memory aligned on a large page
    const std::size_t whole = bytes + LargePage;
    void* p = mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (at + LargePage - 1) & ~std::uintptr_t(LargePage - 1);
    if (aligned > at)
        munmap(p, aligned - at);
    if (const std::uintptr_t end = aligned + bytes; end < at + whole)
        munmap(reinterpret_cast<void*>(end), at + whole - end);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
#else
    void* p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
#endif
}

void unmapLargePages(void* p, std::size_t bytes) noexcept
{
#ifdef __linux__
    munmap(p, bytes);
#else
    (void)bytes;
    std::free(p);
#endif
}

} // namespace common
