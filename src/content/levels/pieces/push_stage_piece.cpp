// Reading the push stage, building it, and the bot's joystick.
#include "content/levels/pieces/push_stage_piece.h"

#include <cmath>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/stages/push/push_bot.h"
#include "content/stages/push/push_stage_builder.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

namespace {
// Reads a yard of crates and pads, has PushStageBuilder make it, and works out the finger's hold
// for the bot. The schema bounds the numbers loosely, Read checks each axis and each crate against
// its pad, and Build places the finished stage on the track. Sight picks out the object with the
// judge, and Press reads the crates' state from that judge on every call, keeping nothing between
// frames.
constexpr std::size_t kMaxCrates = 8;
// The schema takes its limits from these values, and Read checks against a fresh PushStageParams.
// The two agree because the level file can change only the clock, the speed and the crates.
const PushStageParams kDefaults;

// A point of the yard's floor: x across within its walls, z between its near and far edges.
SchemaRef YardPoint(const char* title) {
    // One range has to serve both numbers, so it runs from the lowest x to the highest z. The far
    // edge is thereby settled for z, while x still needs its upper limit and z its lower one,
    // which Read checks. The 0.6 keeps points off the walls.
    return schema::Numbers(2, -(kDefaults.halfWidth - 0.6), kDefaults.farZ - 0.6, title);
}
}  // namespace

SchemaRef PushStagePiece::Schema() const {
    static const SchemaRef node = [] {
        const SchemaRef crate = schema::Object(
            {schema::Required("at", YardPoint("[x, z] in the yard"), "where the crate stands: x across (|x| at most 3.9), z from 2.6 to 15.4"),
             schema::Required("pad", YardPoint("[x, z] in the yard"), "where its pad lies, as `at`")},
            "a crate and its pad");
        return schema::Object(
            {AtField("where the yard stands (the runner stops at the track's start and looks at it)"),
             schema::Required("crates", schema::Array(crate, 1, kMaxCrates, "one to eight crates"), "the crates, each with its pad"),
             schema::Optional("clock", schema::Number(5, 600, "seconds"), kDefaults.clockSeconds, "seconds before the stage is lost"),
             schema::Optional("speed", schema::Number(1, 12, "a speed"), kDefaults.speed, "the pusher's walking speed")},
            "a push stage");
    }();
    return node;
}

std::any PushStagePiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const SchemaNode& node = *Schema();
    LevelPushStage s;
    s.params.clockSeconds = static_cast<float>(node.ValueOf(value, "clock").get<double>());
    s.params.speed = static_cast<float>(node.ValueOf(value, "speed").get<double>());
    s.params.groundLayer = LevelLayers::kGround;
    // Faults are gathered rather than returned at once, so one pass reports every bad crate and a
    // bad "at" as well.
    bool ok = true;
    const nlohmann::json& crates = value.at("crates");
    for (std::size_t i = 0; i < crates.size(); ++i) {
        PushCrate c;
        // The second number is z along the yard, kept in the vector's y; the checks on p.y below
        // are therefore checks on z.
        c.at = {crates[i].at("at")[0].get<float>(), crates[i].at("at")[1].get<float>()};
        c.pad = {crates[i].at("pad")[0].get<float>(), crates[i].at("pad")[1].get<float>()};
        const std::string where = path + "/crates/" + std::to_string(i);
        for (const auto& [p, key] : {std::pair{c.at, "at"}, std::pair{c.pad, "pad"}}) {
            // The schema bounds both numbers by the yard's widest range; each axis has its own.
            const float side = s.params.halfWidth - 0.6f;
            if (std::abs(p.x) > side) {
                ctx.checker.Fault(where + "/" + key + "/0", "a point in the yard (|x| at most " + ShortNumber(side) + ")", "x " + ShortNumber(p.x));
                ok = false;
            }
            if (p.y < s.params.nearZ + 0.6f) {
                ctx.checker.Fault(where + "/" + key + "/1", "a point in the yard (z at least " + ShortNumber(s.params.nearZ + 0.6f) + ")",
                                  "z " + ShortNumber(p.y));
                ok = false;
            }
        }
        // A distance of exactly padRadius passes; anything nearer is a fault.
        if (glm::length(c.at - c.pad) < s.params.padRadius) {
            ctx.checker.Fault(where + "/pad", "a pad away from its crate (" + ShortNumber(s.params.padRadius) + " or more)", "a pad under it");
            ok = false;
        }
        s.params.crates.push_back(c);
    }
    const std::optional<float> at = ctx.At(value, path, "the push stage");
    if (!at || !ok) return {};
    s.at = *at;
    return s;
}

std::size_t PushStagePiece::Weight(const std::any& value) const {
    // A fixed share for the yard plus two per crate, for the crate and its pad: 26 with one crate,
    // 40 with eight.
    return 24 + 2 * std::any_cast<const LevelPushStage&>(value).params.crates.size();
}

void PushStagePiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelPushStage& s = std::any_cast<const LevelPushStage&>(value);
    PushStageBuilder::Install(ctx.scene, s.params);
    // Built at the origin first; Place then overwrites the root's local position and rotation with
    // those of the track at s.at.
    PushStage stage = PushStageBuilder::Build(ctx.scene, s.params, &ctx.parent, glm::vec3(0.0f));
    Place(*stage.root, ctx.path.At(s.at));
}

std::optional<BotRole> PushStagePiece::Sight(const GameObject& object) const {
    // The role goes to the judge's object alone, which is the one Press needs to be given.
    if (!object.GetComponent<PushStageJudge>()) return std::nullopt;
    return BotRole::Press;
}

BotPress PushStagePiece::Press(const GameObject& object, const GameObject&) const {
    BotPress press;
    const PushStageJudge* judge = object.GetComponent<PushStageJudge>();
    // The default press is inactive, so a decided stage, or one whose pusher or joystick is gone,
    // leaves the bot with nothing to do here.
    if (!judge || judge->Decided() || !judge->pusher || !judge->joystick) return press;
    // The size stands for "none found". With three crates and the first placed, next becomes 1;
    // with all placed it stays 3 and the test after the loop returns inactive. Crates are thus
    // pushed in list order.
    std::size_t next = judge->crates.size();
    for (std::size_t i = 0; i < judge->crates.size(); ++i) {
        if (!judge->Placed(i) && judge->crates[i]) {
            next = i;
            break;
        }
    }
    if (next >= judge->crates.size() || next >= judge->pads.size()) return press;
    PushBotView view;
    // Pusher and crate are brought from world positions into the judge's frame, since the pads are
    // used as stored there and Steer compares all three.
    view.pusher = judge->Local(judge->pusher->GetTransform().Position());
    view.crate = judge->Local(judge->crates[next]->GetTransform().Position());
    view.pad = judge->pads[next];
    // Steer answers in ring radii, so it must be scaled to pixels before it becomes a hold: 0.5 on
    // a ring 160 pixels wide is 0.5 * 80 = 40 pixels from the anchor. The 60 below serves only
    // when there is no ring to measure.
    const glm::vec2 stick = PushBot::Steer(view);
    // The ring's radius in window pixels: the joystick reads the finger's offset in ring radii.
    float radius = 60.0f;
    if (const Joystick* joystick = judge->joystick.Get(); joystick && joystick->background) {
        radius = 0.5f * joystick->background->ScreenRect().size.x;
    }
    press.active = true;
    press.finger = true;
    press.anchor = {0.5f, 0.3f};
    press.holds = true;
    press.hold = stick * radius;
    return press;
}

}  // namespace pindrow
