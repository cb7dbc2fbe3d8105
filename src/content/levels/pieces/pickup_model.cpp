// Building pickups and previewing what taking one does to a look.
#include "content/levels/pieces/pickup_model.h"

#include <algorithm>
#include <memory>
#include <string>

#include "character/character_stats.h"
#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// The look after taking a pickup of `kind` with colour `colour`; `muscles` is the manager's count.
void Apply(PickupKind kind, Color colour, CharacterStats& look, int& muscles) {
    switch (kind) {
        case PickupKind::Hair: look.hairType = HairType::LongHair; look.SetHairColor(colour); break;
        case PickupKind::ShortHair: look.hairType = HairType::ShortHair; look.SetHairColor(colour); break;
        case PickupKind::LesbianHair: look.hairType = HairType::LesbianHair; look.SetHairColor(colour); break;
        case PickupKind::Skirt: look.saya = true; break;
        case PickupKind::Jeans: look.saya = false; break;
        case PickupKind::Muscle: if (++muscles >= 5) look.muscle = true; break;
        case PickupKind::LoseMuscle: look.muscle = false; muscles = std::max(0, muscles - 1); break;
        case PickupKind::HighHeels: look.heels = true; break;
        case PickupKind::Sneaker: look.heels = false; break;
        case PickupKind::Eggplant: look.man = true; break;
        case PickupKind::Peach: look.man = false; break;
        case PickupKind::LevelEnd: break;
    }
}

}  // namespace

GameObject& BuildPickup(Scene& scene, LevelKit& kit, GameObject& parent, const GatePickup& piece, float x) {
    GameObject& pickup = scene.CreateObject(std::string(PickupKindName(piece.kind)), &parent);
    pickup.SetLayer(LevelLayers::PickupLayer(piece.kind));
    pickup.GetTransform().SetLocalPosition({x, kPickupHeight, 0.0f});
    BoxCollider& trigger = pickup.AddComponent<BoxCollider>();
    trigger.size = kPickupTrigger;
    trigger.isTrigger = true;
    // A hair pickup's material colour is the hair colour it gives. The pickup's own renderer
    // carries the colour for whoever takes it and draws nothing: the model under it turns.
    std::shared_ptr<Material> material = piece.color ? kit.Tinted(*piece.color) : kit.PickupMaterial(piece.kind);
    const Color color = material->BaseColor();
    pickup.AddComponent<MeshRenderer>(nullptr, std::move(material));
    kit.DressPickup(scene, pickup, piece.kind, color);
    return pickup;
}

std::optional<BotRole> PickupSight(const GameObject& object) {
    const int layer = object.Layer();
    const bool pickup = layer >= LevelLayers::kFirstPickup && layer < LevelLayers::kFirstPickup + kPickupKindCount &&
                        layer != LevelLayers::PickupLayer(PickupKind::LevelEnd);
    if (!pickup) return std::nullopt;
    return BotRole::Take;
}

void PreviewPickup(const GameObject& object, CharacterStats& look, int& muscles) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    const Color colour = renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor("_BaseColor") : Color(1.0f);
    Apply(static_cast<PickupKind>(object.Layer() - LevelLayers::kFirstPickup), colour, look, muscles);
}

}  // namespace pindrow
