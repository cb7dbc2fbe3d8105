// Reading and building the cannon stage, and aiming it for the bot.
#include "content/levels/pieces/cannon_piece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/schema/json_text.h"
#include "content/stages/cannon/cannon_bot.h"
#include "content/stages/cannon/cannon_stage_builder.h"
#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "progress/player.h"

namespace pindrow {
namespace {

// Reads the cannon stage, builds it from CannonStageParams and fires its volleys for the bot. Read
// checks what the schema can't, and ParamsOf turns the resulting LevelCannon into the builder's
// parameters, with the stack and walls laid out around the platform's top. On the live stage,
// Sight finds the cannon by its Shooting component, and Press reads the judge on the cannon's
// parent to choose between waiting, dragging and lifting. Press gathers targets into a buffer kept
// on the piece, so calls on one CannonPiece must not overlap.
constexpr int kMostColumns = 8;
constexpr int kMostRows = 5;
constexpr float kBlockSize = 1.0f;
// The cover stands this far in from the platform's front edge, this thick.
constexpr float kCoverInset = 0.25f;
constexpr float kCoverDepth = 0.4f;
// The stage's ground lies this far above the road, which it hides.
constexpr float kAboveRoad = 0.6f;
// The platform's distance ahead of the cannon: close enough that the stack reads on a phone.
constexpr float kPlatformAhead = 16.0f;

CannonStageParams ParamsOf(const LevelCannon& piece) {
    CannonStageParams p;
    // Set before the stack and the walls are laid out, since both are measured from platformTop.
    p.platformTop.z = kPlatformAhead;
    p.targets = CannonStageBuilder::Stack(p.platformTop, piece.columns, piece.rows, kBlockSize, piece.pyramid);
    for (CannonTarget& t : p.targets) t.bottle = piece.bottles;
    // The z of a wall's centre: from the platform's front edge go 0.25 in to the wall's near face,
    // then half its thickness, 0.2, so the centre lies 0.45 behind the edge.
    const float front = p.platformTop.z - 0.5f * p.platformSize.z + kCoverInset + 0.5f * kCoverDepth;
    for (const LevelCannonCover& c : piece.cover) {
        CannonCover cover;
        cover.size = glm::vec3(c.width, c.height, kCoverDepth);
        // Half the height is added so that the wall's base rests on the platform's top: a wall 1
        // high has its centre 0.5 above it.
        cover.position = glm::vec3(p.platformTop.x + c.x, p.platformTop.y + 0.5f * c.height, front);
        p.cover.push_back(cover);
    }
    p.volleys = piece.volleys;
    p.clockSeconds = piece.clock;
    p.coinsPerTarget = piece.coinsPerTarget;
    return p;
}

}  // namespace

// Room for the largest stack the schema allows, 8 × 5 = 40 targets, so gathering them in Press
// doesn't have to grow the buffer.
CannonPiece::CannonPiece() { remaining.reserve(kMostColumns * kMostRows); }

SchemaRef CannonPiece::Schema() const {
    static const SchemaRef cover = schema::Object(
        {schema::Required("x", schema::Number(-4.5, 4.5, "a sideways offset"), "its centre, to the right of the stack's centre"),
         schema::Optional("width", schema::Number(0.4, 9.0, "a width"), 1, "across the platform"),
         schema::Optional("height", schema::Number(0.3, 3.0, "a height"), 1, "above the platform's top")},
        "a low wall on the platform's front edge");
    static const SchemaRef node = schema::Object(
        {AtField("where the cannon stands; the platform lies 16 further on"),
         schema::Optional("columns", schema::Integer(1, kMostColumns, "a count"), 3, "blocks in the bottom row"),
         schema::Optional("rows", schema::Integer(1, kMostRows, "a count"), 2, "rows of blocks (a pyramid: no more than columns)"),
         schema::Optional("pyramid", schema::Bool(), true, "each row above has one block fewer; else a wall"),
         schema::Optional("bottles", schema::Bool(), false, "bottles (upright cylinders) in place of blocks"),
         schema::Optional("cover", schema::Array(cover, 0, 6, "walls"), nlohmann::json::array(), "walls in front of part of the stack"),
         schema::Optional("volleys", schema::Integer(1, 30, "a count"), 6, "volleys the player has"),
         schema::Optional("clock", schema::Number(5.0, 300.0, "seconds"), 40, "seconds of play before the stage is lost"),
         schema::Optional("coinsPerTarget", schema::Integer(0, 100, "coins"), 5, "coins for every block knocked off")},
        "the cannon stage");
    return node;
}

// Faults are gathered instead of ending the read at once, so a bad position, a pyramid that is too
// tall and several bad walls can all be reported in one pass. Any of them makes the result empty.
std::any CannonPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "the cannon");
    const SchemaRef& s = Schema();
    LevelCannon piece;
    piece.columns = s->ValueOf(value, "columns").get<int>();
    piece.rows = s->ValueOf(value, "rows").get<int>();
    piece.pyramid = s->ValueOf(value, "pyramid").get<bool>();
    piece.bottles = s->ValueOf(value, "bottles").get<bool>();
    piece.volleys = s->ValueOf(value, "volleys").get<int>();
    piece.clock = static_cast<float>(s->ValueOf(value, "clock").get<double>());
    piece.coinsPerTarget = s->ValueOf(value, "coinsPerTarget").get<int>();
    bool ok = at.has_value();
    // Each row of a pyramid has one block fewer than the row below, so 3 columns give rows of 3, 2
    // and 1, and a fourth row would have none. A plain wall has no such limit.
    if (piece.pyramid && piece.rows > piece.columns) {
        ctx.checker.Fault(path + "/rows", "at most " + std::to_string(piece.columns) + " rows (a pyramid of " + std::to_string(piece.columns) + " columns)",
                          std::to_string(piece.rows));
        ok = false;
    }
    const nlohmann::json& walls = s->ValueOf(value, "cover");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const nlohmann::json& w = walls[i];
        LevelCannonCover c;
        c.x = static_cast<float>(w.at("x").get<double>());
        // The defaults inside a wall are written here by hand and must match those in the cover
        // schema, which are also 1.
        c.width = static_cast<float>(w.value("width", 1.0));
        c.height = static_cast<float>(w.value("height", 1.0));
        // The wall's outer end is tested, not its centre: x 4 with width 1 reaches 4.5 and passes,
        // while width 1.2 reaches 4.6 and is a fault.
        if (std::abs(c.x) + 0.5f * c.width > 4.5f) {
            ctx.checker.Fault(JsonPointer(path + "/cover", i), "a wall on the platform (|x| + width / 2 at most 4.5)",
                              "one reaching to " + ShortNumber(std::abs(c.x) + 0.5f * c.width));
            ok = false;
        }
        piece.cover.push_back(c);
    }
    if (!ok) return {};
    piece.at = *at;
    return piece;
}

std::size_t CannonPiece::Weight(const std::any& value) const {
    const CannonStageParams defaults;
    const LevelCannon& piece = std::any_cast<const LevelCannon&>(value);
    // The targets and walls, the ball pool, the aim dots and the stage's fixed objects.
    return static_cast<std::size_t>(piece.columns * piece.rows) + piece.cover.size() + static_cast<std::size_t>(defaults.poolSize) * 2 +
           static_cast<std::size_t>(defaults.aimDots) + 16;
}

void CannonPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelCannon& piece = std::any_cast<const LevelCannon&>(value);
    const CannonStageParams params = ParamsOf(piece);
    CannonStageBuilder::Install(ctx.scene, params);
    Player* player = ctx.scene.FindObjectOfType<Player>();
    // A scene without a Player gets an empty Ref, and the stage is still built.
    CannonStage stage = CannonStageBuilder::Build(ctx.scene, params, &ctx.parent, player ? Ref<Player>(*player) : Ref<Player>());
    TrackPlacement at = ctx.path.At(piece.at);
    // The stage's ground (below the platform and the catching floor) just above the road.
    at.position.y += params.catchDepth + 2.0f - params.platformTop.y + kAboveRoad;
    Place(*stage.root, at);
    // Activated after it is placed, so anything that starts on activation finds the final
    // position.
    stage.root->SetActive(true);
}

std::optional<BotRole> CannonPiece::Sight(const GameObject& object) const {
    if (!object.GetComponent<Shooting>()) return std::nullopt;
    return BotRole::Press;
}

BotPress CannonPiece::Press(const GameObject& object, const GameObject&) const {
    BotPress press;
    const Shooting* cannon = object.GetComponent<Shooting>();
    const GameManager* manager = GameManager::Instance.Get();
    // The judge sits on the stage's root, the cannon's parent. Moving the cannon deeper into the
    // hierarchy would leave the bot without a judge, and it would stop playing.
    const GameObject* root = object.Parent();
    const CannonStageJudge* judge = root ? root->GetComponent<CannonStageJudge>() : nullptr;
    if (!cannon || !judge || !manager || manager->gameOver || judge->Decided()) return press;
    if (!judge->Armed()) {
        // The finger that started the stage is still down: lift it, so the next press aims.
        press.active = true;
        press.lift = true;
        return press;
    }
    // No input while the cannon is disabled or its shot flag is set, so the bot doesn't aim or
    // lift again during a volley.
    if (!cannon->IsEnabled() || cannon->shot) return press;
    // Emptied but not freed: clear() keeps the capacity reserved in the constructor.
    remaining.clear();
    judge->RemainingTargetPositions(remaining);
    CannonBotView view;
    view.cannonPosition = object.GetTransform().Position();
    view.cannonForward = object.GetTransform().Forward();
    view.moveDamping = cannon->moveDamping;
    view.targets = remaining;
    view.volleysFired = judge->VolleysFired();
    const CannonBotPlan plan = CannonBot::Plan(view);
    if (!plan.fire) return press;
    press.active = true;
    press.degreesPerPixel = cannon->moveDamping;
    // While the bearing is off by more than 0.3 degrees the bot drags; at 0.3 or less it lifts,
    // which fires.
    if (std::abs(plan.turn) > kAimTolerance) {
        press.aim = true;
        // The turn in degrees over the degrees per pixel gives pixels: 6 degrees at 0.5 ask for
        // 12. The clamp spreads a larger turn over several frames, as the plan is made afresh on
        // each call.
        press.aimPixels = std::clamp(plan.turn / cannon->moveDamping, -CannonBot::kMaxDragPerFrame, CannonBot::kMaxDragPerFrame);
    } else {
        press.lift = true;
    }
    return press;
}

}  // namespace pindrow
