// What the pieces of moving props share: a root placed on the track, the fail on touch of an
// obstacle, and reading a number field. Leans on the scene core, the track path and the level's
// fail trigger.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// An object named `name` under ctx.parent, placed on the track `at` along it and `x` to the side:
// the props built under it use its frame (x to the walker's right, z along the track).
GameObject& PropPieceRoot(PieceBuildContext& ctx, const std::string& name, float at, float x = 0.0f);
// Makes `object` fail the level when the character touches it, as an obstacle does.
void FailOnTouch(GameObject& object);
// A number field of `value` as the schema gave it (its default when it is missing).
float NumberField(const SchemaNode& schema, const nlohmann::json& value, const std::string& name);

}  // namespace pindrow
