// The defaults of a piece kind and the distance checks every kind shares.
#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// Checks a piece's place against the track and supplies the answers a kind falls back on when it
// overrides nothing. At and Offset add a fault and return nothing on a bad value, so a Read can go
// on collecting faults before it gives up. Both expect a value that has passed the schema: a
// missing "at" throws here. Without a track, At accepts every distance.
std::optional<float> PieceReadContext::At(const nlohmann::json& piece, const std::string& path, const char* what) const {
    const double d = piece.at("at").get<double>();
    if (track && !(d >= 0.0 && d <= track->Length())) {
        checker.Fault(path + "/at", std::string(what) + " on the track: a distance in [0, " + ShortNumber(track->Length()) + "]",
                      checker.Found(piece.at("at"), path + "/at"));
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<float> PieceReadContext::Offset(const nlohmann::json& piece, const std::string& path, float halfSize) const {
    auto it = piece.find("x");
    if (it == piece.end()) return 0.0f;
    // An object reaching 1.5 to either side may be centred in [-3.5, 3.5], so x 4 is a fault. A
    // missing x has already returned 0 without this check.
    const float limit = kTrackHalfWidth - halfSize;
    const double x = it->get<double>();
    if (x < -limit || x > limit) {
        checker.Fault(path + "/x", "a number in [" + ShortNumber(-limit) + ", " + ShortNumber(limit) + "]",
                      checker.Found(*it, path + "/x"));
        return std::nullopt;
    }
    return static_cast<float>(x);
}

SchemaRef PieceKind::MemberSchema() const {
    if (Count() != PieceCount::List) return Schema();
    return schema::Array(Schema(), 0, MaxCount(), std::string("a list of ") + Name() + " pieces");
}

std::size_t PieceKind::Weight(const std::any&) const { return 1; }

void PieceKind::Build(PieceBuildContext&, const std::any&) const {}

void PieceKind::Dress(ScriptableLevelPrefabs&, const LevelFile&, const std::any&) const {}

// A kind the bot should react to overrides this, together with whichever of the three answers
// below goes with the role it returns.
std::optional<BotRole> PieceKind::Sight(const GameObject&) const { return std::nullopt; }

void PieceKind::Preview(const GameObject&, CharacterStats&, int&) const {}

float PieceKind::AvoidHalfWidth(const GameObject&) const { return 0.0f; }

BotPress PieceKind::Press(const GameObject&, const GameObject&) const { return {}; }

}  // namespace pindrow
