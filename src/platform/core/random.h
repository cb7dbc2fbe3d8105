// The scene's seedable random source. The same seed gives the same draws on every machine
// (its own generator and conversions, no std distributions).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace pindrow {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (min > max is swapped).
    float Float(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Int(int min, int maxExclusive);
    // A uniform point inside the unit sphere.
    glm::vec3 InsideUnitSphere();
    // Raw 64 random bits.
    uint64_t Next();

private:
    uint64_t state[4];
};

}  // namespace pindrow
