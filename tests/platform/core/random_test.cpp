// The random source: reproducible, inclusive float ranges, exclusive integer ranges.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/random.h"

namespace pindrow {
namespace {

// Draws two equally seeded generators in lockstep against a third, then continues on the first
// alone for the remaining range checks.
TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirEnds) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.Float(-2, 3);
        EXPECT_EQ(x, b.Float(-2, 3));
        // One differing draw in the hundred is enough; chance matches do no harm.
        differs |= x != c.Float(-2, 3);
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
    }
    EXPECT_TRUE(differs);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        int v = a.Int(4, 7);
        // Fatal checks, since a value outside 4 to 6 would index outside seen.
        ASSERT_GE(v, 4);
        ASSERT_LT(v, 7) << "the upper end is excluded";
        ++seen[v - 4];
    }
    // An even spread gives about 1000 each; 800 leaves room for chance.
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_EQ(a.Int(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(a.Float(2, 2), 2.0f);
    for (int i = 0; i < 200; ++i) EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
}

}  // namespace
}  // namespace pindrow
