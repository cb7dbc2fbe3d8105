// Shared parts of the moving props' pieces.
#include "content/levels/pieces/prop_piece_kit.h"

#include "content/levels/level_layers.h"
#include "content/levels/pieces/piece_placement.h"
#include "ending/level_fail_trigger.h"
#include "platform/core/scene.h"

namespace pindrow {

// Gives props a common root, a common way to fail the level and a common number reader. The root's
// placement is set in the frame of ctx.parent, and whatever is built under it follows.
GameObject& PropPieceRoot(PieceBuildContext& ctx, const std::string& name, float at, float x) {
    GameObject& root = ctx.scene.CreateObject(name, &ctx.parent);
    Place(root, ctx.path.At(at, x));
    return root;
}

// Replaces the object's layer and adds no collider; only the player's layer is in the trigger's
// mask.
void FailOnTouch(GameObject& object) {
    object.SetLayer(LevelLayers::kObstacle);
    LevelFailTrigger& trigger = object.AddComponent<LevelFailTrigger>();
    trigger.fail = true;
    trigger.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
}

float NumberField(const SchemaNode& schema, const nlohmann::json& value, const std::string& name) {
    return static_cast<float>(schema.ValueOf(value, name).get<double>());
}

}  // namespace pindrow
