// LevelTemplateBuilder: turns validated level files into level templates and catalogue entries.
// A template is an inactive object tree under scene.CreateTemplate() whose root carries the
// Waypoints component; each piece of the level builds its own objects in it (its kind's Build),
// the track first. The catalogue entry takes the pieces' values (the sky, the fog: Dress), both
// looks and the target picture. Leans on LevelKit, the piece registry and the catalogue entry type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/levels/catalogue.h"
#include "content/levels/level_file.h"
#include "content/levels/level_kit.h"
#include "movement/waypoints.h"
#include "platform/ui/sprite.h"
#include "progress/levels/level_prefabs.h"
#include "progress/levels/scriptable_level_prefabs.h"

namespace pindrow {

class Scene;

// Makes the picture of a level's target look for the play page.
//
// HOOK for the content developer: the renderer cannot draw to a texture yet, so the default
// (DefaultTargetPicture) only names the texture "target/<level file>" that the picture should be.
// Once render-to-texture exists, replace it with a painter that poses a character model in the
// target look, renders it into a texture of that name and returns Sprite::Texture(name).
using TargetPicturePainter = std::function<Sprite(Scene& scene, const LevelFile& level, const CharacterStats& target)>;

// The stand-in painter: Sprite::Texture("target/" + level.file).
Sprite DefaultTargetPicture(Scene& scene, const LevelFile& level, const CharacterStats& target);

class LevelTemplateBuilder {
public:
    // Makes the shared kit in `scene` (once for this builder, with the track's look `style`) and
    // installs the level layers (LevelLayers::Install).
    explicit LevelTemplateBuilder(Scene& scene, const TrackStyle& style = {});

    // The target picture painter (see TargetPicturePainter).
    TargetPicturePainter paintTargetPicture = DefaultTargetPicture;

    // Builds the inactive template tree of `level` in the asset container and returns the
    // Waypoints on its root, whose list is the sampled track.
    Waypoints& BuildTemplate(const LevelFile& level);
    // A catalogue entry for `level`: a new template, the sky material, the fog, both looks (each
    // with its own hair material, CheckStats run on both) and the target picture.
    std::shared_ptr<ScriptableLevelPrefabs> BuildEntry(const LevelFile& level);
    // Fills the loader's main, tutorial and video catalogues from `catalogue` (an entry per
    // listed file; a file listed twice gets one shared entry) and recounts its `m`.
    void Install(const Catalogue& catalogue, LevelPrefabs& loader);

    LevelKit& Kit() { return kit; }

private:
    Scene& scene;
    LevelKit kit;
};

}  // namespace pindrow
