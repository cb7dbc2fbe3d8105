// ReactionDelay: a value seen late. Push what is wanted now; Seen() answers what was wanted
// `delay` seconds ago (the first value until that much time has passed).
#pragma once

#include <cstddef>
#include <vector>

namespace pindrow {

class ReactionDelay {
public:
    explicit ReactionDelay(float delay = 0.0f);

    // Records `value` at `time` (seconds, not decreasing) and returns the value of `delay` earlier.
    float Push(float time, float value);
    void Clear();

private:
    struct Sample {
        float time = 0.0f;
        float value = 0.0f;
    };
    float delay;
    // A ring of the samples younger than the delay, oldest at `head`.
    std::vector<Sample> samples;
    std::size_t head = 0;
    std::size_t size = 0;
    float seen = 0.0f;
    bool any = false;
};

}  // namespace pindrow
