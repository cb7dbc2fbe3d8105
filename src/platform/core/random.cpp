// xoshiro256** seeded through splitmix64: small, fast, and identical everywhere.
#include "platform/core/random.h"

#include <utility>

namespace pindrow {

namespace {
// Turns one 64-bit seed into a repeatable stream of draws. Seed spreads the seed over four state
// words; after that only Next moves the state on, and the other draws are built on it, so how many
// draws were made before decides what the next one gives.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& s : state) s = SplitMix(x);
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f);
}

float Random::Float(float min, float max) {
    if (min > max) std::swap(min, max);
    float v = min + (max - min) * Value();
    // Rounding in the sum can land just above max, so the result is capped.
    return v > max ? max : v;
}

int Random::Int(int min, int maxExclusive) {
    // An empty range returns without drawing, so the stream stays where it was.
    if (maxExclusive <= min) return min;
    // Widened first: from -2000000000 to 2000000000 the difference would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        glm::vec3 p(Float(-1, 1), Float(-1, 1), Float(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace pindrow
