// ChoicePortal: on a choice gate, removes a set of objects and fades the portal meshes to partial
// transparency once a choice is made. Bound to an event of the level content. Leans on renderers.
#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class ChoicePortal : public Behaviour<ChoicePortal> {
public:
    // Alpha the portal meshes fade to (100/255).
    static constexpr float kFadedAlpha = 0.39215687f;

    // Deactivated by DisablePortals, in list order.
    std::vector<Ref<GameObject>> disableObjects;
    // Faded by DisablePortals: colour kept, alpha set to kFadedAlpha.
    std::vector<Ref<MeshRenderer>> transparentMeshes;

    void VisitRefs(RefVisitor& visitor) override;
    // Gives every transparent renderer its own material instance now, while the level is being
    // set up, so that the fade makes none mid-level.
    void OnCreate() override;

    // Deactivates disableObjects, then fades every renderer's own material instance.
    void DisablePortals();
};

}  // namespace pindrow
