// StagePictures: the win page's pictures of the four kinds of stage — the runner (track, gates,
// the runner), the cannon (cannon, a stack of targets), the arm (a paddle between posts, falling
// fruit) and the push stage (the pusher, crates, pads) — painted in code into the scene's texture
// store as the scene is built, in the game's palette. Also chooses the order of the pictures in the
// win page's cycle that best fits the catalogue's kinds of stage.
// Leans on the texture store, UI sprites, the level files and the scene tuning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scene/scene_style.h"
#include "platform/ui/sprite.h"

namespace pindrow {

struct LevelFile;
class Log;
class Scene;
class TextureStore;

class StagePictures {
public:
    enum class Kind : uint8_t { Runner, Cannon, Arm, Push };
    static constexpr std::array<Kind, 4> kKinds{Kind::Runner, Kind::Cannon, Kind::Arm, Kind::Push};
    // Side of a painted picture in pixels: the win page shows them 240 reference pixels wide.
    static constexpr int kSize = 240;

    // The kind of stage `level` plays: a cannon, arm or push stage piece makes it one, else a runner.
    static Kind KindOf(const LevelFile& level);
    // The texture name of a kind's picture ("stage/runner").
    static std::string TextureName(Kind kind);
    // One picture, `size` × `size` RGBA8 pixels, rows from the top down; a card with rounded,
    // transparent corners.
    static std::vector<uint8_t> Paint(Kind kind, const SceneStyle& style, int size = kSize);

    // The four kinds in the order whose cycle on the win page best fits `levels` (the catalogue's
    // kinds in level order). The page of group g (levels 4g − 3 to 4g) shows entry (g − 1) mod 4
    // as this group's picture and entry g mod 4 as the next group's, so entry k stands for the
    // groups g with g mod 4 = k + 1: the order puts each kind where the most of those groups
    // play it.
    // The first best order from runner, cannon, arm, push wins a tie, so an empty catalogue
    // keeps that order.
    static std::array<Kind, 4> Order(const std::vector<Kind>& levels);

    // Paints the four pictures into `store` and returns their sprites in `order`. A picture the
    // store refuses is logged as an error to `log`; its sprite then draws as the image's colour.
    static std::vector<Sprite> Build(TextureStore& store, const SceneStyle& style, const std::array<Kind, 4>& order, Log& log);
    // Build into the scene's store, in the order that fits `levels` (the catalogue's levels).
    static std::vector<Sprite> ForLevels(Scene& scene, const std::vector<LevelFile>& levels, const SceneStyle& style);
};

}  // namespace pindrow
