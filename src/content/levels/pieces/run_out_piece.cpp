// Reading the run-out and building its floor and step builder.
#include "content/levels/pieces/run_out_piece.h"

#include <algorithm>

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/schema/color_palette.h"
#include "ending/level_ending.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// Reads the tuning of the multiplier steps and builds the ground they lie on. Read leaves
// single-field ranges to the schema and checks what spans several fields: ordered pairs, and a
// run-out that fits on the track. BuildRunOut then places a root on the path, lays a floor and
// slab under it, and hands the tuning to a LevelEnding component on that root. LevelRunOut::Extent
// ties the two halves together, as it gives both the length Read checks and the length of the
// floor.
constexpr float kRunOutFloorWidth = 18.0f;

void BuildRunOut(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRunOut& piece, const TrackPath& path) {
    GameObject& root = scene.CreateObject("run-out", &parent);
    Place(root, path.At(piece.at));
    // A wide floor under the steps, which reach past the road's edges.
    GameObject& floor = scene.CreateObject("run-out floor", &root);
    floor.SetLayer(LevelLayers::kGround);
    const float length = piece.Extent();
    // Moving the centre forward by half the length makes the floor begin at the root. The extra
    // 0.01 keeps its top just below the road's, which runs on through here, so the two faces do
    // not coincide and flicker.
    floor.GetTransform().SetLocalPosition({0.0f, -kRoadThickness * 0.5f - 0.01f, length * 0.5f});
    floor.GetTransform().SetLocalScale({kRunOutFloorWidth, kRoadThickness, length});
    floor.AddComponent<MeshRenderer>(kit.box, kit.runOutFloorMaterial);
    floor.AddComponent<BoxCollider>();
    // Its slab hangs from the floor (a child keeps the run-out's own children to the floor and
    // the steps).
    GameObject& slab = scene.CreateObject("run-out slab", &floor);
    // The slab inherits the floor's scale, so its sizes are fractions of the floor: dividing by
    // kRoadThickness makes the final depth come out as slabDepth. With a slab three times as thick
    // as the road, depth is 3 and the centre -2, so it spans -0.5 (the floor's underside) to -3.5.
    const float depth = kit.Style().slabDepth / kRoadThickness;
    slab.GetTransform().SetLocalPosition({0.0f, -0.5f - depth * 0.5f, 0.0f});
    slab.GetTransform().SetLocalScale({0.98f, depth, 1.0f});
    slab.AddComponent<MeshRenderer>(kit.box, kit.sideMaterial);

    // The component gets every tuning field except `at`, which the root's own placement already
    // carries.
    LevelEnding& ending = root.AddComponent<LevelEnding>();
    ending.colors = piece.colors;
    ending.levelEndingMultipl = kit.stepTemplate;
    ending.diamond = kit.diamondTemplate;
    ending.maxX = piece.maxX;
    ending.minX = piece.minX;
    ending.minDz = piece.minDz;
    ending.maxDz = piece.maxDz;
    ending.maxZ = piece.maxZ;
    ending.minScale = piece.minScale;
    ending.maxScale = piece.maxScale;
    ending.minMultipl = piece.minMultipl;
    ending.maxMultipl = piece.maxMultipl;
}


}  // namespace

// With the defaults this is 80 + 24 + 7.5 = 111.5. A short maxZ counts as 20, so maxZ 0 with maxDz
// 12 still gives 51.5. A change here alters both which levels Read accepts and how long the floor
// is.
float LevelRunOut::Extent() const { return std::max(maxZ, 20.0f) + 2.0f * maxDz + 7.5f; }

SchemaRef RunOutPiece::Schema() const {
    static const SchemaRef node = [] {
        // The optional fields take their defaults from the struct itself, so the two cannot drift
        // apart. The required minDz, maxDz and maxZ must come from the file, whatever the struct
        // holds.
        const LevelRunOut d;
        auto number = [](double min, double max, const char* title) { return schema::Number(min, max, title); };
        return schema::Object(
            {AtField("where the first step lies"),
             schema::Optional("maxX", number(0, 50, "a sideways offset"), d.maxX, "the steps' farthest reach to either side"),
             schema::Optional("minX", number(0, 50, "a sideways offset"), d.minX, "the steps' nearest reach to either side; at most maxX"),
             schema::Required("minDz", number(1, 1000, "a distance"), "the shortest gap between steps"),
             schema::Required("maxDz", number(1, 1000, "a distance"), "the longest gap between steps; at least minDz"),
             schema::Required("maxZ", number(0, 1000, "a distance"), "how far past `at` the ordinary steps reach"),
             schema::Optional("minScale", number(0, 100, "a size"), d.minScale, "the smallest step"),
             schema::Optional("maxScale", number(0, 100, "a size"), d.maxScale, "the largest step"),
             schema::Optional("minMultipl", schema::Integer(0, 1000), d.minMultipl, "the smallest multiplier"),
             schema::Optional("maxMultipl", schema::Integer(1, 1000), d.maxMultipl, "the largest multiplier; at least minMultipl"),
             schema::Required("colors", schema::Array(LevelColorSchema(), 1, 64, "at least one step colour"), "the steps' colours, in turn")},
            "the run-out");
    }();
    return node;
}

std::any RunOutPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const SchemaNode& node = *Schema();
    // ValueOf also covers keys left out of the file, by giving the schema's default, so optional
    // and required fields are read the same way.
    auto number = [&](const char* key) { return static_cast<float>(node.ValueOf(value, key).get<double>()); };
    LevelRunOut s;
    s.maxX = number("maxX");
    s.minX = number("minX");
    s.minDz = number("minDz");
    s.maxDz = number("maxDz");
    s.maxZ = number("maxZ");
    s.minScale = number("minScale");
    s.maxScale = number("maxScale");
    s.minMultipl = node.ValueOf(value, "minMultipl").get<int32_t>();
    s.maxMultipl = node.ValueOf(value, "maxMultipl").get<int32_t>();
    for (const nlohmann::json& c : value.at("colors")) s.colors.push_back(ColorValue(c));
    const std::optional<float> at = ctx.At(value, path, "the run-out");
    bool ok = at.has_value();
    // Equal values pass, which gives evenly spaced steps. This and the next two checks clear `ok`
    // instead of returning, so one reading reports every pair that is out of order.
    if (s.minDz > s.maxDz) {
        ctx.checker.Fault(path + "/maxDz", "a gap at least minDz (" + ShortNumber(s.minDz) + ")", "the number " + ShortNumber(s.maxDz));
        ok = false;
    }
    if (s.minX > s.maxX) {
        ctx.checker.Fault(path + "/maxX", "an offset at least minX (" + ShortNumber(s.minX) + ")", "the number " + ShortNumber(s.maxX));
        ok = false;
    }
    if (s.minMultipl > s.maxMultipl) {
        ctx.checker.Fault(path + "/maxMultipl", "a value at least minMultipl (" + std::to_string(s.minMultipl) + ")",
                          "the number " + std::to_string(s.maxMultipl));
        ok = false;
    }
    // Must come before `at` is dereferenced, since it may be empty.
    if (!ok) return {};
    s.at = *at;
    // The fit can be checked only when a track is at hand. With the default extent of 111.5, a
    // run-out at 100 needs a track at least 211.5 long; ending exactly at the track's end is
    // allowed.
    if (ctx.track && s.at + s.Extent() > ctx.track->Length()) {
        ctx.checker.Fault(path + "/at", "a run-out that ends on the track (it reaches " + ShortNumber(s.at + s.Extent()) +
                                            ", the track ends at " + ShortNumber(ctx.track->Length()) + ")",
                          "the number " + ShortNumber(s.at));
        return {};
    }
    return s;
}

void RunOutPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildRunOut(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelRunOut&>(value), ctx.path);
}

}  // namespace pindrow
