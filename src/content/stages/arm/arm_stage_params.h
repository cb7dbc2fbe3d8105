// ArmStageParams: everything one arm stage is built from, as plain values. A paddle (the arm)
// slides across the bottom of a frame; fruit drop from the top one after another, and the player
// drags the paddle under them to catch them. Positions are in the stage's own space: x across, z
// away from the runner, y up. Member initialisers are the defaults.
#pragma once

#include <cstdint>
#include <vector>

namespace pindrow {

// One fruit: when it starts falling (seconds into the stage) and where across.
struct ArmDrop {
    float time = 0.0f;
    float x = 0.0f;
};

struct ArmStageParams {
    // Where the paddle slides (its centre), its width, and how far to either side it may go.
    float armZ = 9.0f;
    float armHeight = 0.5f;
    float armWidth = 2.4f;
    float limit = 4.0f;
    // Divisor from drag pixels per frame to the paddle's sideways speed.
    float damping = 2.0f;
    // Fruit start this high and fall at this speed; their radius.
    float dropHeight = 9.0f;
    float fallSpeed = 4.0f;
    float fruitRadius = 0.45f;
    std::vector<ArmDrop> drops;
    // Catches that win the stage; seconds of play before it is lost whatever was caught.
    int32_t need = 3;
    float clockSeconds = 30.0f;
    int32_t coinsPerCatch = 3;
    int32_t pointsPerCatch = 10;
};

}  // namespace pindrow
