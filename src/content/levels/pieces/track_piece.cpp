// Reading the track's waypoints and building the road, the rails, the stripes and the scenery
// around them.
#include "content/levels/pieces/track_piece.h"

#include <algorithm>
#include <string>

#include "content/levels/level_file.h"
#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/levels/pieces/run_out_piece.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/scenery/scenery_builder.h"
#include "content/scenery/scenery_sky.h"
#include "movement/waypoints.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

using nlohmann::json;

// How far the road's look reaches back behind the first waypoint.
constexpr float kLeadIn = 30.0f;
// A lamp this far apart along each edge of the road on a night level.
constexpr float kNightLampSpacing = 14.0f;

SchemaRef PointSchema() {
    static const SchemaRef point = schema::Named("point", schema::Numbers(2, -1e6, 1e6, "a point [x, z]"));
    return point;
}

SchemaRef CurveSchema() {
    static const SchemaRef curve = schema::Object(
        {schema::Required("via", PointSchema(), "the curve's control point"),
         schema::Required("to", PointSchema(), "where the curve ends"),
         schema::Optional("samples", schema::Integer(1, 64), 8, "how many waypoints the curve becomes")},
        "a curve {via, to, samples} from the waypoint before it");
    return curve;
}

// A box from `a` to `b` on the ground (both at height 0), `width` across and `height` tall,
// its bottom `lift` above the ground; `overlap` more at each end closes the joints of a bend.
void Span(Scene& scene, GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
          const std::shared_ptr<Material>& material, glm::vec3 a, glm::vec3 b, float width, float height, float lift,
          float overlap) {
    const float length = glm::distance(a, b);
    if (length <= 0.0f) return;
    const glm::vec3 dir = (b - a) / length;
    GameObject& piece = scene.CreateObject(name, &parent);
    const glm::vec3 mid = (a + b) * 0.5f;
    piece.GetTransform().SetLocalPosition({mid.x, lift + height * 0.5f, mid.z});
    piece.GetTransform().SetLocalRotation(LookRotation(dir));
    piece.GetTransform().SetLocalScale({width, height, length + 2.0f * overlap});
    piece.AddComponent<MeshRenderer>(mesh, material);
}

void BuildRoad(Scene& scene, LevelKit& kit, GameObject& root, const TrackPath& path, float railEnd) {
    const TrackStyle& style = kit.Style();
    GameObject& road = scene.CreateObject("road", &root);
    const auto& points = path.Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = points[i - 1], b = points[i];
        const float length = glm::distance(a, b);
        if (length <= 0.0f) continue;
        const glm::vec2 mid = (a + b) * 0.5f;
        GameObject& piece = scene.CreateObject("road " + std::to_string(i), &road);
        piece.SetLayer(LevelLayers::kGround);
        const glm::vec2 dir = (b - a) / length;
        piece.GetTransform().SetLocalPosition({mid.x, -kRoadThickness * 0.5f, mid.y});
        piece.GetTransform().SetLocalRotation(LookRotation({dir.x, 0.0f, dir.y}));
        // Overlap the joints a little so that a turn leaves no gap.
        piece.GetTransform().SetLocalScale({2.0f * kTrackHalfWidth, kRoadThickness, length + kTrackHalfWidth});
        piece.AddComponent<MeshRenderer>(kit.box, kit.roadMaterial);
        piece.AddComponent<BoxCollider>();
        // The slab under the road, a little narrower, so the road reads as a solid track.
        Span(scene, road, "road slab", kit.box, kit.sideMaterial, {a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}, 2.0f * kTrackHalfWidth - 0.2f,
             style.slabDepth, -kRoadThickness - style.slabDepth, kTrackHalfWidth * 0.5f - 0.1f);
    }

    // The road reaches back behind the start (a look only: the walk begins at the first
    // waypoint), so the camera behind the runner never sees its cut end.
    const TrackPlacement start = path.At(0.0f);
    const glm::vec3 back = start.position - start.forward * kLeadIn;
    Span(scene, road, "road lead-in", kit.box, kit.roadMaterial, back, start.position - start.forward * (kTrackHalfWidth * 0.5f),
         2.0f * kTrackHalfWidth, kRoadThickness, -kRoadThickness, 0.0f);
    Span(scene, road, "road slab", kit.box, kit.sideMaterial, back, start.position, 2.0f * kTrackHalfWidth - 0.2f, style.slabDepth,
         -kRoadThickness - style.slabDepth, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 x = start.right * (side * (kTrackHalfWidth + style.railWidth * 0.5f));
        Span(scene, road, "rail", kit.box, kit.railMaterial, back + x, start.position + x, style.railWidth,
             style.railHeight + kRoadThickness + 0.4f, -kRoadThickness - 0.4f, 0.0f);
    }

    // Rails along both edges and stripes across the road, up to the run-out's wide floor.
    const float end = std::min(railEnd, path.Length());
    constexpr float kRailStep = 4.0f;
    for (float d = 0.0f; d < end; d += kRailStep) {
        const float next = std::min(d + kRailStep, end);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kTrackHalfWidth + style.railWidth * 0.5f);
            Span(scene, road, "rail", kit.box, kit.railMaterial, path.At(d, x).position, path.At(next, x).position, style.railWidth,
                 style.railHeight + kRoadThickness + 0.4f, -kRoadThickness - 0.4f, 0.25f);
        }
    }
    if (style.stripeSpacing > 0.0f) {
        for (float d = style.stripeSpacing; d + style.stripeLength < end; d += style.stripeSpacing) {
            Span(scene, road, "stripe", kit.box, kit.stripeMaterial, path.At(d).position, path.At(d + style.stripeLength).position,
                 2.0f * kTrackHalfWidth, 0.03f, -0.015f, 0.0f);
        }
    }
}

// A seed from the level's file name (FNV-1a), so each level's scenery is its own and the same on
// every build, drawn apart from the game's shared random numbers.
uint32_t ScenerySeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h == 0 ? 1u : h;
}

// Moving water with foam along the road, islands, hills and clouds around the track, and (at
// night) lamps along it; the sky's look goes on the scene when the level's copy wakes.
void BuildScenery(PieceBuildContext& ctx, const LevelSky& sky) {
    const TrackStyle& style = ctx.kit.Style();
    SceneryParams params;
    params.seed = ScenerySeed(ctx.level.file);
    params.trackHalfWidth = kTrackHalfWidth + style.railWidth;
    // The road's lead-in behind the start gets its foam too.
    const TrackPlacement start = ctx.path.At(0.0f);
    const glm::vec3 back = start.position - start.forward * kLeadIn;
    params.track.emplace_back(back.x, back.z);
    for (const glm::vec2 p : ctx.path.Points()) params.track.push_back(p);
    params.water = style.waterDepth > 0.0f;
    // The wave crests take the tuned water colour with some of the level's lower sky in it.
    const glm::vec4 crest = glm::mix(glm::vec4(style.water), sky.bottom, style.waterSkyMix);
    params.waterCrest = Color(crest.r, crest.g, crest.b, 1.0f);
    params.night = sky.IsNight();
    if (params.night) {
        params.lampSpacing = kNightLampSpacing;
        // Unlit clouds and dimmer foam under a night sky (the water dims itself).
        params.foamColor = Color(0.75f, 0.8f, 0.95f, 0.6f);
        params.cloudColor = Color(0.3f, 0.32f, 0.45f, 1.0f);
        params.cloudShade = Color(0.14f, 0.15f, 0.24f, 1.0f);
    }
    SceneryBuilder::Build(ctx.scene, &ctx.root, params);

    ScenerySky& look = ctx.root.AddComponent<ScenerySky>();
    look.RememberDaylight(ctx.scene);
    look.params = params;
    look.params.track.clear();
}

}  // namespace

SchemaRef TrackPiece::Schema() const {
    static const SchemaRef node = [] {
        SchemaRef waypoint = schema::AnyOf({PointSchema(), CurveSchema()}, "a waypoint: a point [x, z] or a curve {via, to, samples}");
        return schema::Object(
            {schema::Required("waypoints", schema::Array(waypoint, 2, 1000, "at least two waypoints"),
                              "points and curves in walking order; the first is a point")},
            "the track");
    }();
    return node;
}

std::any TrackPiece::Read(const json& value, const std::string& path, PieceReadContext& ctx) const {
    LevelTrack track;
    const json& list = value.at("waypoints");
    const std::string listPath = path + "/waypoints";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& w = list[i];
        if (w.is_array()) {
            track.waypoints.emplace_back(w[0].get<float>(), w[1].get<float>());
            continue;
        }
        if (track.waypoints.empty()) {
            ctx.checker.Fault(JsonPointer(listPath, i), "a point [x, z] first: a curve starts from the waypoint before it", "a curve");
            return {};
        }
        const glm::vec2 c(w.at("via")[0].get<float>(), w.at("via")[1].get<float>());
        const glm::vec2 e(w.at("to")[0].get<float>(), w.at("to")[1].get<float>());
        const int samples = CurveSchema()->ValueOf(w, "samples").get<int>();
        const glm::vec2 a = track.waypoints.back();
        for (int s = 1; s <= samples; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(samples);
            const float u = 1.0f - t;
            track.waypoints.push_back(u * u * a + 2.0f * u * t * c + t * t * e);
        }
    }
    if (track.waypoints.size() > kMaxPoints) {
        ctx.checker.Fault(listPath, "a track of at most " + std::to_string(kMaxPoints) + " waypoints once its curves are sampled",
                          std::to_string(track.waypoints.size()) + " waypoints");
        return {};
    }
    const float length = TrackPath(track.waypoints).Length();
    if (!(length <= kMaxTrackLength)) {
        ctx.checker.Fault(listPath, "a track at most " + ShortNumber(kMaxTrackLength) + " long", "a track " + ShortNumber(length) + " long");
        return {};
    }
    return track;
}

std::size_t TrackPiece::Weight(const std::any& value) const {
    const LevelTrack& track = std::any_cast<const LevelTrack&>(value);
    return track.waypoints.size() + static_cast<std::size_t>(TrackPath(track.waypoints).Length() / 2.0f);
}

void TrackPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelTrack& track = std::any_cast<const LevelTrack&>(value);
    GameObject& points = ctx.scene.CreateObject("waypoints", &ctx.root);
    for (std::size_t i = 0; i < track.waypoints.size(); ++i) {
        GameObject& w = ctx.scene.CreateObject("waypoint " + std::to_string(i), &points);
        w.GetTransform().SetLocalPosition({track.waypoints[i].x, 0.0f, track.waypoints[i].y});
        ctx.waypoints.waypoints.emplace_back(w);
    }
    // The rails stop where the run-out's wider floor begins.
    const LevelRunOut* runOut = ctx.level.Find<LevelRunOut>();
    BuildRoad(ctx.scene, ctx.kit, ctx.root, ctx.path, runOut ? runOut->at : ctx.path.Length());
    const LevelSky* sky = ctx.level.Find<LevelSky>();
    BuildScenery(ctx, sky ? *sky : LevelSky{});
}

}  // namespace pindrow
