// LevelLayers: the physics layers the game's levels and its runner agree on — ground, the player's
// models, one layer per pickup kind (in the character manager's mask order), coins, fail
// obstacles, run-out steps and choice-gate triggers — with their names and the manager's masks.
// Leans on the layer table of the scene core and the character manager.
#pragma once

#include "content/levels/pickup_kind.h"
#include "platform/core/layers.h"

namespace pindrow {

class CharacterManager;
class Scene;

struct LevelLayers {
    static constexpr int kGround = 6;
    // The character's models; run-out steps, fail obstacles and gate triggers react to it.
    static constexpr int kPlayer = 7;
    // Hair is 8, short hair 9, ... peach 19: the pickup kind's number added to this.
    static constexpr int kFirstPickup = 8;
    static constexpr int kCoin = 20;
    static constexpr int kObstacle = 21;
    static constexpr int kRunOutStep = 22;
    static constexpr int kGateTrigger = 23;

    static constexpr int PickupLayer(PickupKind kind) { return kFirstPickup + static_cast<int>(kind); }

    // Names every layer above in `names` ("Ground", "Player", "Hair", ... "GateTrigger").
    static void NameLayers(LayerNames& names);
    // Names the layers and sets the scene's physics world so that the floating run-out steps
    // ignore the ground they rest on (they would otherwise be pushed off it). Idempotent.
    static void Install(Scene& scene);
    // Gives the manager one mask per pickup kind, each holding that kind's layer.
    static void SetPickupMasks(CharacterManager& manager);
};

}  // namespace pindrow
