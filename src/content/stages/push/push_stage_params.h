// PushStageParams: everything one push stage is built from, as plain values. A walled yard with
// crates and a marked pad for each; the player walks a pusher with the floating joystick and
// pushes every crate onto its pad before the stage clock runs out. Positions are in the stage's
// own space (x across, z away from the runner); the yard's floor is at y = 0. Member initialisers
// are the defaults.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace pindrow {

// One crate and the pad it belongs on (x, z each).
struct PushCrate {
    glm::vec2 at{0.0f, 8.0f};
    glm::vec2 pad{0.0f, 12.0f};
};

struct PushStageParams {
    // The yard: half its width, and its near and far edges along z.
    float halfWidth = 4.5f;
    float nearZ = 2.0f;
    float farZ = 16.0f;
    glm::vec2 pusherStart{0.0f, 3.5f};
    std::vector<PushCrate> crates;
    float crateSize = 1.0f;
    float padRadius = 0.8f;
    // The pusher's walking speed and the speed it gives a crate it walks into.
    float speed = 4.0f;
    int32_t pushPower = 3;
    // A quick swipe throws the pusher forward this far.
    float dashDistance = 1.5f;
    float clockSeconds = 45.0f;
    int32_t coinsPerCrate = 5;
    int32_t pointsPerCrate = 25;
    // The layer the yard's floor is on (the pusher's ground) and the yard's own layer.
    int groundLayer = 6;
    int yardLayer = 27;
};

}  // namespace pindrow
