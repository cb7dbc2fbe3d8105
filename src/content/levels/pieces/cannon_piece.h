// The cannon piece: a bonus stage in place of a run. A cannon stands on a deck where the track
// begins, a stack of coloured blocks (or bottles) waits on a platform ahead, sometimes behind
// low walls, and a net with a catching floor takes every ball. The walker stands still; the
// player drags to turn the cannon and lifts to fire a volley; the stage is won when every block
// is knocked off and lost when the volleys or the clock run out. Leans on the piece kind and the
// cannon stage's builder, judge and bot.
#pragma once

#include <vector>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A low wall on the platform's front edge, `x` to the side of the stack's centre.
struct LevelCannonCover {
    float x = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// The stage: where the cannon stands, the stack (a wall of `columns` × `rows` blocks, or a
// pyramid), the cover and the rules.
struct LevelCannon {
    float at = 0.0f;
    int columns = 3;
    int rows = 2;
    bool pyramid = true;
    bool bottles = false;
    std::vector<LevelCannonCover> cover;
    int volleys = 6;
    float clock = 40.0f;
    int coinsPerTarget = 5;
};

class CannonPiece : public PieceKind {
public:
    // How close the bot brings the cannon's bearing to its target before it lifts, degrees.
    static constexpr float kAimTolerance = 0.3f;

    CannonPiece();

    const char* Name() const override { return "cannon"; }
    const char* Key() const override { return "cannon"; }
    const char* Meaning() const override {
        return "a cannon stage: the walker stands, the player drags to aim and lifts to fire volleys at a stack of blocks";
    }
    PieceCount Count() const override { return PieceCount::Optional; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    // The cannon (the object with the Shooting) is played with the finger.
    std::optional<BotRole> Sight(const GameObject& object) const override;
    // While the cannon may shoot: drag toward the target the stage's bot picks, lift once aimed.
    BotPress Press(const GameObject& object, const GameObject& runner) const override;

private:
    // The targets still up, gathered each frame without allocating once it has grown.
    mutable std::vector<glm::vec3> remaining;
};

}  // namespace pindrow
