// Reading and building flights of stairs.
#include "content/levels/pieces/stairs_piece.h"

#include <algorithm>
#include <string>

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// The road-coloured plate on top of each step; the rest of the step shows the rails' darker
// colour, so every step's face reads against the tread below it.
constexpr float kTreadPlate = 0.04f;
// How finely the track is sampled when checking that a flight lies on one straight stretch.
constexpr float kStraightSample = 0.5f;

// One solid step `height` tall across the road, from `from` to `to` along the track.
void Step(PieceBuildContext& ctx, GameObject& parent, const std::string& name, float from, float to, float height) {
    const float depth = to - from;
    const float width = 2.0f * kTrackHalfWidth;
    GameObject& step = ctx.scene.CreateObject(name, &parent);
    Place(step, ctx.path.At(from + depth * 0.5f));
    step.SetLayer(LevelLayers::kGround);
    BoxCollider& box = step.AddComponent<BoxCollider>();
    box.size = {width, height, depth};
    box.center = {0.0f, height * 0.5f, 0.0f};

    GameObject& body = ctx.scene.CreateObject("step body", &step);
    body.GetTransform().SetLocalPosition({0.0f, (height - kTreadPlate) * 0.5f, 0.0f});
    body.GetTransform().SetLocalScale({width, height - kTreadPlate, depth});
    body.AddComponent<MeshRenderer>(ctx.kit.box, ctx.kit.railMaterial);
    GameObject& tread = ctx.scene.CreateObject("step tread", &step);
    tread.GetTransform().SetLocalPosition({0.0f, height - kTreadPlate * 0.5f, 0.0f});
    tread.GetTransform().SetLocalScale({width, kTreadPlate, depth});
    tread.AddComponent<MeshRenderer>(ctx.kit.box, ctx.kit.roadMaterial);
}

// True when the track runs straight from `from` to `to` (a bend may begin or end at either).
bool Straight(const TrackPath& track, float from, float to) {
    constexpr float kInside = 0.01f;
    const glm::vec3 forward = track.At(from + kInside).forward;
    for (float d = from + kInside; d < to; d += kStraightSample) {
        if (glm::dot(track.At(std::min(d, to - kInside)).forward, forward) < 0.9999f) return false;
    }
    return glm::dot(track.At(to - kInside).forward, forward) >= 0.9999f;
}

}  // namespace

float LevelStairs::Length() const {
    // The last rise up is the raised stretch's own face, the last one down the road's.
    const float flight = static_cast<float>(steps - 1) * tread;
    return flight + top + (drop ? 0.0f : flight);
}

SchemaRef StairsPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the first step's face stands"),
         schema::Optional("steps", schema::Integer(1, 6, "a count"), 3, "rises from the road up to the raised stretch (and as many back down)"),
         schema::Optional("rise", schema::Number(0.05, StairProbes::kMaxRise, "a height"), 0.3, "how much higher each step is"),
         schema::Optional("tread", schema::Number(StairProbes::kMinTread, 4.0, "a depth"), 1.5, "how deep each step is along the track"),
         schema::Optional("top", schema::Number(1.0, 60.0, "a length"), 10, "the raised stretch's length"),
         schema::Optional("down", schema::Choice({"steps", "drop"}, "a way down"), "steps",
                          "back down by steps, or by a drop of the whole height")},
        "a flight of stairs");
    return node;
}

std::any StairsPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "stairs");
    LevelStairs s;
    s.steps = Schema()->ValueOf(value, "steps").get<int>();
    s.rise = NumberField(*Schema(), value, "rise");
    s.tread = NumberField(*Schema(), value, "tread");
    s.top = NumberField(*Schema(), value, "top");
    s.drop = Schema()->ValueOf(value, "down").get<std::string>() == "drop";
    if (!at) return {};
    s.at = *at;
    if (ctx.track) {
        const float end = s.at + s.Length();
        if (end > ctx.track->Length()) {
            ctx.checker.Fault(path + "/at", "stairs that end on the track (they are " + ShortNumber(s.Length()) + " long)",
                              ctx.checker.Found(value.at("at"), path + "/at"));
            return {};
        }
        if (!Straight(*ctx.track, s.at, end)) {
            ctx.checker.Fault(path + "/at", "stairs on one straight stretch of the track", ctx.checker.Found(value.at("at"), path + "/at"));
            return {};
        }
    }
    return s;
}

std::size_t StairsPiece::Weight(const std::any& value) const {
    const LevelStairs& s = std::any_cast<const LevelStairs&>(value);
    return 1 + 3 * static_cast<std::size_t>(2 * s.steps - 1);
}

void StairsPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelStairs& s = std::any_cast<const LevelStairs&>(value);
    GameObject& root = ctx.scene.CreateObject("stairs " + std::to_string(ctx.index), &ctx.parent);
    float d = s.at;
    for (int i = 1; i < s.steps; ++i, d += s.tread) {
        Step(ctx, root, "step up " + std::to_string(i), d, d + s.tread, s.rise * static_cast<float>(i));
    }
    Step(ctx, root, "stairs top", d, d + s.top, s.Height());
    d += s.top;
    if (s.drop) return;
    for (int i = s.steps - 1; i >= 1; --i, d += s.tread) {
        Step(ctx, root, "step down " + std::to_string(s.steps - i), d, d + s.tread, s.rise * static_cast<float>(i));
    }
}

}  // namespace pindrow
