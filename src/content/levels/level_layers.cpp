// Layer names and the character manager's pickup masks.
#include "content/levels/level_layers.h"

#include <array>
#include <string_view>

#include "character/character_manager.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace pindrow {

// A kind's number serves twice here: as its place in kPickupNames and as its offset from
// kFirstPickup. The table must therefore keep the enum's order; Skirt, number 3, takes the fourth
// name and layer 8 + 3 = 11.
void LevelLayers::NameLayers(LayerNames& names) {
    static constexpr std::array<std::string_view, kPickupKindCount> kPickupNames = {
        "Hair", "ShortHair", "LesbianHair", "Skirt", "Jeans", "Muscle",
        "LoseMuscle", "LevelEnd", "HighHeels", "Sneaker", "Eggplant", "Peach",
    };
    names.SetName(kGround, "Ground");
    names.SetName(kPlayer, "Player");
    for (PickupKind kind : kAllPickupKinds) {
        names.SetName(PickupLayer(kind), kPickupNames[static_cast<std::size_t>(kind)]);
    }
    names.SetName(kCoin, "Coin");
    names.SetName(kObstacle, "Obstacle");
    names.SetName(kRunOutStep, "RunOutStep");
    names.SetName(kGateTrigger, "GateTrigger");
}

void LevelLayers::Install(Scene& scene) {
    NameLayers(scene.layers);
    // Only this one pair is switched off, so the call leaves the steps' contact with the player's
    // models as it was.
    PhysicsWorld::Of(scene).SetLayerCollision(kRunOutStep, kGround, false);
}

void LevelLayers::SetPickupMasks(CharacterManager& m) {
    // Each mask holds a single layer, so Peach, number 11, gives a mask of layer 19 alone. Nothing
    // loops over the kinds here, so a new kind needs its own line below.
    auto mask = [](PickupKind kind) { return LayerMask::Of({PickupLayer(kind)}); };
    m.hairLayer = mask(PickupKind::Hair);
    m.shortHairLayer = mask(PickupKind::ShortHair);
    m.lesbianHairLayer = mask(PickupKind::LesbianHair);
    m.skirtLayer = mask(PickupKind::Skirt);
    m.jeansLayer = mask(PickupKind::Jeans);
    m.muscleLayer = mask(PickupKind::Muscle);
    m.loseMuscleLayer = mask(PickupKind::LoseMuscle);
    m.levelEndLayer = mask(PickupKind::LevelEnd);
    m.highHeelsLayer = mask(PickupKind::HighHeels);
    m.sneakerLayer = mask(PickupKind::Sneaker);
    m.eggplantLayer = mask(PickupKind::Eggplant);
    m.peachLayer = mask(PickupKind::Peach);
}

}  // namespace pindrow
