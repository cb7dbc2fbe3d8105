// GlyphAtlas: both DejaVu Sans faces rasterised once on the CPU into one single-channel coverage
// texture (rows top first), with each glyph's texture rectangle and its box around the pen.
// The GL renderer uploads Pixels() as an R8 texture; headless runs use only the rectangles.
// Baked: printable ASCII, Latin-1, and a few signs the game writes (− × … ’ “ ” • €).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/text/font.h"

namespace pindrow {

class GlyphAtlas {
public:
    struct Glyph {
        // Texture coordinates in [0, 1] of the quad's top-left and bottom-right corners (v down).
        glm::vec2 uvTopLeft{0.0f};
        glm::vec2 uvBottomRight{0.0f};
        // The quad around the pen at the baseline, in pixels at BakeSize(), y UP: min is the
        // bottom-left corner, max the top-right. Scale by fontSize / BakeSize().
        glm::vec2 boxMin{0.0f};
        glm::vec2 boxMax{0.0f};
    };

    // The atlas, baked on first use. Valid for the whole run.
    static const GlyphAtlas& Get();

    int Width() const { return width; }
    int Height() const { return height; }
    // Width × Height coverage bytes, rows top first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The em size in pixels at which glyphs were rasterised.
    float BakeSize() const { return bakeSize; }
    // The glyph of `cp` in `style`, or the fallback's when `cp` was not baked. Never null.
    const Glyph& Find(FontStyle style, char32_t cp) const;
    // Whether `cp` was baked.
    bool Contains(FontStyle style, char32_t cp) const;
    // The codepoints baked for each face, in order.
    static const std::vector<char32_t>& Codepoints();

private:
    GlyphAtlas();

    int width = 0;
    int height = 0;
    float bakeSize = 48.0f;
    std::vector<uint8_t> pixels;
    std::unordered_map<char32_t, Glyph> glyphs[kFontStyleCount];
};

}  // namespace pindrow
