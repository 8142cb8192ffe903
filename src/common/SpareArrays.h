#pragma once
// Arrays of plain values kept after use, so that the next run of the same work (a
// printout's rows, a month's sums) fills memory already mapped instead of faulting in fresh
// pages: a run of ten thousand employees fills megabytes, and touching a fresh page costs far
// more than writing its bytes. Each thread keeps a few arrays of each kind of value, the
// largest, each at most MaxBytes; an array taken is empty, with the capacity it had.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace common {

template <class T, class Alloc = std::allocator<T>>
class SpareArrays {
    static_assert(std::is_trivially_copyable_v<T>, "spare arrays hold plain values only");

public:
    static constexpr std::size_t Kept = 6;
    static constexpr std::size_t MaxBytes = std::size_t(32) << 20;

    // An empty array, with the capacity of the largest one kept (none when none is kept).
    static std::vector<T, Alloc> take()
    {
        std::vector<std::vector<T, Alloc>>& s = spares();
        if (s.empty())
            return {};
        const auto largest = std::max_element(s.begin(), s.end(),
                                              [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        std::vector<T, Alloc> v = std::move(*largest);
        s.erase(largest);
        return v;
    }
    // `v` emptied and kept for a later take(), in place of a smaller one when Kept are
    // kept already (or let go when it is smaller than all of them, or too large).
    static void giveBack(std::vector<T, Alloc>& v)
    {
        v.clear();
        if (v.capacity() == 0 || v.capacity() > MaxBytes / sizeof(T))
            return;
        std::vector<std::vector<T, Alloc>>& s = spares();
        if (s.size() < Kept) {
            s.push_back(std::move(v));
        } else {
            const auto smallest = std::min_element(
                s.begin(), s.end(), [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            if (smallest->capacity() < v.capacity())
                *smallest = std::move(v);
        }
        v = std::vector<T, Alloc>();
    }

private:
    static std::vector<std::vector<T, Alloc>>& spares()
    {
        thread_local std::vector<std::vector<T, Alloc>> s;
        return s;
    }
};

} // namespace common
