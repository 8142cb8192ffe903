#include "common/LargePages.h"
#include "common/SpareArrays.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Each test uses a kind of value of its own, so the thread's spares start empty.
template <int N>
struct Cell {
    long long x;
};

TEST(SpareArrays, AnArrayGivenBackIsTakenAgainEmptyWithItsMemory)
{
    using Spares = common::SpareArrays<Cell<1>>;
    EXPECT_EQ(0u, Spares::take().capacity()); // none kept yet
    std::vector<Cell<1>> v(1000, Cell<1>{5});
    const Cell<1>* memory = v.data();
    Spares::giveBack(v);
    EXPECT_TRUE(v.empty());
    const std::vector<Cell<1>> again = Spares::take();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(memory, again.data()); // the same memory, not fresh pages
    EXPECT_GE(again.capacity(), 1000u);
    EXPECT_EQ(0u, Spares::take().capacity()); // taken once only
}

TEST(SpareArrays, TheLargestAreKeptAndTakenFirstAndATooLargeOneIsLetGo)
{
    using Spares = common::SpareArrays<Cell<2>>;
    for (std::size_t n = 1; n <= Spares::Kept + 2; ++n) { // sizes 100 .. 100 * (Kept + 2), in turn
        std::vector<Cell<2>> v;
        v.reserve(n * 100);
        Spares::giveBack(v);
    }
    std::vector<Cell<2>> tooLarge;
    tooLarge.reserve(Spares::MaxBytes / sizeof(Cell<2>) + 1);
    Spares::giveBack(tooLarge);
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i <= Spares::Kept; ++i)
        taken.push_back(Spares::take().capacity() / 100);
    std::vector<std::size_t> expected;
    for (std::size_t n = Spares::Kept + 2; n > 2; --n)
        expected.push_back(n);
    expected.push_back(0); // the two smallest were let go, and nothing more is kept
    EXPECT_EQ(expected, taken);
}

TEST(SpareArrays, ALargeArrayLivesInLargePagesAndKeepsItsValuesAsItGrowsAndIsKept)
{
    using Large = common::LargePageAllocator<std::int64_t>;
    using Spares = common::SpareArrays<std::int64_t, Large>;
    const std::size_t half = common::LargePage / 2 / sizeof(std::int64_t); // the first count in large pages
    std::vector<std::int64_t, Large> v;
    // from plain memory into large pages, then over more than one of them
    for (std::size_t i = 0; i < 3 * half + 5; ++i) {
        v.push_back(std::int64_t(i) * 7);
        if (v.size() == half - 1 || v.size() == half + 1 || v.size() == 3 * half + 5) {
            SCOPED_TRACE(v.size());
#ifdef __linux__
            if (v.capacity() * sizeof(std::int64_t) >= common::LargePage / 2)
                ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(v.data()) % common::LargePage);
#endif
            for (std::size_t k = 0; k < v.size(); k += 997)
                ASSERT_EQ(std::int64_t(k) * 7, v[k]);
            ASSERT_EQ(std::int64_t(v.size() - 1) * 7, v.back());
        }
    }
    const std::vector<std::int64_t, Large> copy = v;
    EXPECT_EQ(v, copy);
    const std::int64_t* memory = v.data();
    Spares::giveBack(v);
    std::vector<std::int64_t, Large> again = Spares::take();
    EXPECT_EQ(memory, again.data());
    again.assign(4 * half, 1); // the whole memory written
    EXPECT_EQ(1, again.back());
}

} // namespace
