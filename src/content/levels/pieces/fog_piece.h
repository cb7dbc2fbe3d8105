// The fog piece: linear fog from `start` to `end` in one colour, or `false` (the same as leaving
// it out) for a level without fog; set on the catalogue entry. Leans on the piece kind.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// `enabled` false leaves the other values at their defaults.
struct LevelFog {
    bool enabled = false;
    glm::vec4 color{1.0f};
    int32_t start = 200;
    int32_t end = 2000;
};

class FogPiece : public PieceKind {
public:
    const char* Name() const override { return "fog"; }
    const char* Key() const override { return "fog"; }
    const char* Meaning() const override { return "linear fog, or false for none"; }
    PieceCount Count() const override { return PieceCount::Optional; }
    PieceStage Stage() const override { return PieceStage::Entry; }
    SchemaRef Schema() const override;
    SchemaRef MemberSchema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Dress(ScriptableLevelPrefabs& entry, const LevelFile& level, const std::any& value) const override;
};

}  // namespace pindrow
