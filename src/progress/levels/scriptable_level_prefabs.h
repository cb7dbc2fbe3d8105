// ScriptableLevelPrefabs: one entry of the level catalogue, a data asset shared by the catalogues
// that list it: the level template (through its Waypoints), the sky, the fog, the start look, the
// target look and its picture. Leans on the look record, materials, sprites and Waypoints.
#pragma once

#include <cstdint>
#include <memory>

#include "character/character_stats.h"
#include "movement/waypoints.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/ui/sprite.h"

namespace pindrow {

class ScriptableLevelPrefabs {
public:
    // Sky material of the level (the render settings' sky while the level is shown).
    std::shared_ptr<Material> skybox;
    // The Waypoints component on the root of the level template; its list is the track.
    Ref<Waypoints> levelPrefab;
    // The look at the start of the level; the character manager takes a copy.
    CharacterStats startStats;
    // The look the level asks for; shared with the character manager by reference.
    std::shared_ptr<CharacterStats> targetStats = std::make_shared<CharacterStats>();
    // Picture of the target look, shown on the play page.
    Sprite targetImage;
    bool fog = false;
    Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t fogStartDistance = 200;
    int32_t fogEndDistance = 2000;

    // To be called whenever the entry's values are edited: both looks recompute their body state
    // from their man, muscle and saya flags.
    void OnValuesEdited();
};

}  // namespace pindrow
