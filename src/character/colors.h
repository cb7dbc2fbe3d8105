// Colors: a list of materials for the level content to pick from. No behaviour of its own.
// Leans on render materials.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class Colors : public Behaviour<Colors> {
public:
    // The materials, in the order the content set them.
    std::vector<std::shared_ptr<Material>> rainbowColors;
};

}  // namespace pindrow
