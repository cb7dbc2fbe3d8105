// CannonStageParams: everything one cannon stage is built from, as plain values: the cannon, the
// platform with its targets and cover, the net behind them, the rules (volleys, clock, coins) and
// the physics layers the stage uses. Positions are in the stage's own space: the cannon near the
// origin, firing along +z. Member initialisers are the defaults.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/color.h"

namespace pindrow {

// One block or bottle to knock off the platform: its centre and size, its colour.
struct CannonTarget {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    Color color{1.0f, 0.45f, 0.75f, 1.0f};
    // A bottle is a cylinder standing up; otherwise a box.
    bool bottle = false;
};

// A static wall that shelters targets behind it.
struct CannonCover {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

struct CannonStageParams {
    // The cannon's pivot on the ground.
    glm::vec3 cannonPosition{0.0f, 0.0f, 0.0f};
    // Height of the muzzle above the pivot, and how far ahead of it it sits.
    float muzzleHeight = 1.6f;
    float muzzleForward = 2.2f;
    // Elevation of the arc at launch, degrees.
    float launchAngle = 14.0f;
    // The platform: the centre of its top face and its size.
    glm::vec3 platformTop{0.0f, 1.0f, 20.0f};
    glm::vec3 platformSize{9.0f, 1.0f, 2.5f};
    // Height above the platform's top at which the arc crosses its centre (the bottom row).
    float aimHeight = 0.5f;
    std::vector<CannonTarget> targets;
    std::vector<CannonCover> cover;
    // The net stands this far behind the platform's back edge; the catching floor lies this far
    // below the platform's top. Both reach `catchWidth` to each side (the floor also that far
    // behind the cannon), farther than a ball can fly.
    float netGap = 3.0f;
    float netHeight = 14.0f;
    float catchDepth = 2.0f;
    float catchWidth = 60.0f;
    // Ball: radius, mass (heavy enough to push a block off), spin in degrees per second.
    float ballRadius = 0.35f;
    float ballMass = 6.0f;
    float ballSpin = 540.0f;
    float targetMass = 1.0f;
    int32_t poolSize = 50;
    int32_t aimDots = 8;
    // Degrees of turn per pixel of drag: a drag across a 540-pixel window turns about 80°.
    float moveDamping = 0.15f;
    // Volleys the player has; the stage is lost when they are spent and targets remain.
    int32_t volleys = 6;
    // Seconds of play before the stage is lost whatever the volleys.
    float clockSeconds = 40.0f;
    int32_t coinsPerTarget = 5;
    // Physics layers: the balls, the net and floor (the border), the stage's solids, and what
    // the targets stand on but balls pass through (the platform and the deck), so that no ball
    // comes to rest short of the border.
    int ballLayer = 24;
    int netLayer = 25;
    int solidLayer = 26;
    int standLayer = 27;
};

}  // namespace pindrow
