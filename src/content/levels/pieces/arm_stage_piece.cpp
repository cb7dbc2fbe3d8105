// Reading the arm stage, building it, and the bot's drag.
#include "content/levels/pieces/arm_stage_piece.h"

#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/stages/arm/arm_bot.h"
#include "content/stages/arm/arm_stage_builder.h"
#include "platform/core/scene.h"

namespace pindrow {

namespace {
// Turns an arm stage entry of a level's JSON into a placed stage, and plays that stage for the
// bot. Schema bounds single fields, then Read fills a LevelArmStage and adds the check that spans
// two fields. An empty std::any from Read means the entry was faulted, and Weight and Build cast
// the filled value back, so they need a successful Read. Sight and Press work later on the live
// objects: Sight picks out the object with the judge, and Press steers the paddle from the state
// of that judge and its arm.
constexpr float kMaxDrag = 28.0f;
// The limit of 64 is also written out in the array's wording and in the range of "need" below, so
// a change here has to be made there too.
constexpr std::size_t kMaxDrops = 64;
}  // namespace

SchemaRef ArmStagePiece::Schema() const {
    // Built on the first call and shared afterwards. The optional fields take their defaults from
    // a default ArmStageParams, so the schema and the struct can't drift apart.
    static const SchemaRef node = [] {
        const ArmStageParams d;
        const SchemaRef drop = schema::Object(
            {schema::Required("time", schema::Number(0, 600, "seconds"), "when the fruit starts to fall, seconds into the stage"),
             schema::Required("x", schema::Number(-(kTrackHalfWidth - 1.0), kTrackHalfWidth - 1.0, "a sideways offset"),
                              "where across it falls; within the paddle's reach (|x| at most 4)")},
            "a fruit");
        return schema::Object(
            {AtField("where the stage stands (the runner stops at the track's start and looks at it)"),
             schema::Required("drops", schema::Array(drop, 1, kMaxDrops, "one to 64 fruit"), "the fruit, in any order"),
             schema::Required("need", schema::Integer(1, 64), "fruit to catch to win; at most the number of drops"),
             schema::Optional("clock", schema::Number(5, 600, "seconds"), d.clockSeconds, "seconds before the stage is lost"),
             schema::Optional("armWidth", schema::Number(0.8, 6, "a width"), d.armWidth, "the paddle's width"),
             schema::Optional("fallSpeed", schema::Number(0.5, 20, "a speed"), d.fallSpeed, "how fast fruit fall, units per second"),
             schema::Optional("damping", schema::Number(0.5, 50, "a divisor"), d.damping,
                              "drag pixels per frame over the paddle's speed: larger is slower")},
            "an arm stage");
    }();
    return node;
}

std::any ArmStagePiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    // The reference outlives the SchemaRef returned here because the static inside Schema() keeps
    // the node alive.
    const SchemaNode& node = *Schema();
    auto number = [&](const char* key) { return static_cast<float>(node.ValueOf(value, key).get<double>()); };
    LevelArmStage s;
    s.params.clockSeconds = number("clock");
    s.params.armWidth = number("armWidth");
    s.params.fallSpeed = number("fallSpeed");
    s.params.damping = number("damping");
    // Required fields are read with at(), which throws on a missing key, so Read expects a value
    // that already fits the schema.
    s.params.need = value.at("need").get<int32_t>();
    for (const nlohmann::json& d : value.at("drops")) {
        s.params.drops.push_back({static_cast<float>(d.at("time").get<double>()), static_cast<float>(d.at("x").get<double>())});
    }
    const std::optional<float> at = ctx.At(value, path, "the arm stage");
    bool ok = at.has_value();
    // The schema can't compare two fields, so this is checked here: need 5 with 3 drops is a
    // fault, need 3 with 3 drops passes. A bad position doesn't skip this check, so one pass can
    // report both.
    if (static_cast<std::size_t>(s.params.need) > s.params.drops.size()) {
        ctx.checker.Fault(path + "/need", "at most the number of drops (" + std::to_string(s.params.drops.size()) + ")",
                          "the number " + std::to_string(s.params.need));
        ok = false;
    }
    if (!ok) return {};
    s.at = *at;
    return s;
}

std::size_t ArmStagePiece::Weight(const std::any& value) const {
    return 8 + std::any_cast<const LevelArmStage&>(value).params.drops.size();
}

void ArmStagePiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelArmStage& s = std::any_cast<const LevelArmStage&>(value);
    const TrackPlacement at = ctx.path.At(s.at);
    ArmStage stage = ArmStageBuilder::Build(ctx.scene, s.params, &ctx.parent, glm::vec3(0.0f), at.position.x);
    Place(*stage.root, at);
}

std::optional<BotRole> ArmStagePiece::Sight(const GameObject& object) const {
    if (!object.GetComponent<ArmStageJudge>()) return std::nullopt;
    return BotRole::Press;
}

BotPress ArmStagePiece::Press(const GameObject& object, const GameObject&) const {
    BotPress press;
    const ArmStageJudge* judge = object.GetComponent<ArmStageJudge>();
    // A default BotPress means no input this frame. It is returned once the stage is decided,
    // while there is no arm, and when NextX has no fruit to offer.
    if (!judge || judge->Decided() || !judge->arm) return press;
    const ArmControl* control = judge->arm->GetComponent<ArmControl>();
    float target = 0.0f;
    if (!control || !judge->NextX(target)) return press;
    press.active = true;
    press.finger = true;
    press.anchor = {0.5f, 0.3f};
    // The damping comes from the live ArmControl and not from the level's params, so the drag is
    // worked out with the value the paddle itself holds.
    press.drag.x = ArmBot::Drag(judge->ArmX(), target, control->damping, object.GetScene().time.frameTime, kMaxDrag);
    return press;
}

}  // namespace pindrow
