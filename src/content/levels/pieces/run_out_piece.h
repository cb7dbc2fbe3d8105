// The run-out piece: the multiplier steps past the goal, on a wide floor, with diamonds in the
// gaps; each step the character lands on multiplies the level's coins. Its fields are the tuning
// of the ending's step builder. Leans on the piece kind and the level kit's run-out templates.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

struct LevelRunOut {
    float at = 0.0f;
    float maxX = 7.0f;
    float minX = 3.0f;
    float minDz = 8.0f;
    float maxDz = 12.0f;
    float maxZ = 80.0f;
    float minScale = 4.0f;
    float maxScale = 7.0f;
    int32_t minMultipl = 1;
    int32_t maxMultipl = 10;
    std::vector<glm::vec4> colors;

    // How far past `at` the runway can reach: the ordinary steps, the final step and its half size.
    float Extent() const;
};

class RunOutPiece : public PieceKind {
public:
    const char* Name() const override { return "runOut"; }
    const char* Key() const override { return "runOut"; }
    const char* Meaning() const override { return "the multiplier steps past the goal"; }
    PieceCount Count() const override { return PieceCount::Optional; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
