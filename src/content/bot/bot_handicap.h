// BotHandicap: how much worse than its best the bot plays. A player sees the track a moment late
// and never puts the finger exactly where they meant to; a handicapped bot does the same, so that
// the level check measures how much room a level leaves a real player.
#pragma once

#include <cstdint>

namespace pindrow {

struct BotHandicap {
    // The bot steers toward where it wanted to be this long ago, in seconds.
    float reactionSeconds = 0.0f;
    // Runner: the steering misses its mark by up to this much sideways (track units), a new miss
    // every `missSeconds`.
    float steerMiss = 0.0f;
    float missSeconds = 0.5f;
    // Cannon: the aim slips by up to this many degrees just before each volley.
    float aimDegrees = 0.0f;
    // The misses are drawn from this seed: the same seed plays the same run.
    uint32_t seed = 1;

    bool Any() const { return reactionSeconds > 0.0f || steerMiss > 0.0f || aimDegrees > 0.0f; }
    // The handicap of the level check's noisy player: 150 ms late, a third of a unit off its
    // line, and two degrees off its aim.
    static BotHandicap Noisy(uint32_t seed) { return {0.15f, 0.35f, 0.5f, 2.0f, seed}; }
};

}  // namespace pindrow
