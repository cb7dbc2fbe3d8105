#include "content/bot/reaction_delay.h"

namespace pindrow {

ReactionDelay::ReactionDelay(float delay) : delay(delay) { samples.resize(64); }

void ReactionDelay::Clear() {
    head = 0;
    size = 0;
    any = false;
}

float ReactionDelay::Push(float time, float value) {
    if (delay <= 0.0f) return value;
    if (!any) {
        seen = value;
        any = true;
    }
    if (size == samples.size()) {
        // More frames in the delay than the ring holds: grow it, oldest first.
        std::vector<Sample> grown(samples.size() * 2);
        for (std::size_t i = 0; i < size; ++i) grown[i] = samples[(head + i) % samples.size()];
        samples.swap(grown);
        head = 0;
    }
    samples[(head + size) % samples.size()] = {time, value};
    ++size;
    // Everything at least `delay` old has been seen; the newest of those is what the bot acts on.
    while (size > 0 && samples[head].time <= time - delay) {
        seen = samples[head].value;
        head = (head + 1) % samples.size();
        --size;
    }
    return seen;
}

}  // namespace pindrow
