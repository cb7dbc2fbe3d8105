// The pickups of gates and rows: the object the character touches (a trigger on the kind's
// layer whose material carries the colour it gives), its turning model, and what the bot reads
// off it. Shared by the gate and the muscle row pieces. Leans on the level kit and layers.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "content/levels/pickup_kind.h"
#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// Pickup trigger: wide and tall enough that the model passing through it cannot miss it.
constexpr glm::vec3 kPickupTrigger{2.4f, 3.0f, 1.0f};
constexpr float kPickupHeight = 1.5f;

// One pickup; `color` is the hair colour for hair kinds, the pickup's tint otherwise.
struct GatePickup {
    PickupKind kind = PickupKind::Hair;
    std::optional<glm::vec4> color;
};

// Builds a pickup `x` to the side under `parent` and returns it.
GameObject& BuildPickup(Scene& scene, LevelKit& kit, GameObject& parent, const GatePickup& piece, float x);
// Take for an object on a pickup layer (the level-end arch excepted).
std::optional<BotRole> PickupSight(const GameObject& object);
// The look after the character takes the pickup `object` (`muscles` is the manager's count).
void PreviewPickup(const GameObject& object, CharacterStats& look, int& muscles);

}  // namespace pindrow
