// TextLayout: a string laid out in a box with DejaVu Sans metrics: lines, pen positions with
// kerning, alignment, optional word wrap, and one quad per visible glyph with its atlas texture
// coordinates. The same code runs headless and windowed, so both agree to the bit.
// Coordinates are the caller's box space with y UP (the UI passes a rectangle's local space).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/text/font.h"

namespace pindrow {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    // Em size in box units (pixels on a screen canvas at scale 1).
    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at spaces to fit the box width (a word wider than the box overflows).
    bool wrap = false;
    // Multiplies the font's line height.
    float lineSpacing = 1.0f;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct GlyphQuad {
    char32_t codepoint = 0;
    // Bottom-left and top-right corners in box space (y up).
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // Atlas coordinates (GlyphAtlas::Get()) of the quad's top-left and bottom-right corners.
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

struct TextLine {
    // Byte range of the line in the source text (a wrapped line excludes the breaking space).
    std::size_t begin = 0;
    std::size_t end = 0;
    // Quads of the line: quads[firstQuad, firstQuad + quadCount).
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    // Advance width of the line and its pen start and baseline in box space.
    float width = 0.0f;
    glm::vec2 origin{0.0f};
};

namespace text_detail {
// A decoded codepoint and the byte offset of its sequence in the source text.
struct Decoded {
    char32_t cp;
    std::size_t offset;
};
// One line as a range [first, last) of decoded codepoints.
struct LineSpan {
    std::size_t first;
    std::size_t last;
};
}  // namespace text_detail

class TextLayout {
public:
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    // Width of the widest line and height of all lines (line count × line height).
    glm::vec2 size{0.0f};

    // A layout starts with room for a label's worth of glyphs, and a copy (a label copied with its
    // level) with room for the source's too, so that a label laid out for the first time during
    // play allocates nothing: the room is taken where the label is made or copied.
    TextLayout();
    TextLayout(const TextLayout& other);
    TextLayout& operator=(const TextLayout& other) = default;
    TextLayout(TextLayout&& other) noexcept = default;
    TextLayout& operator=(TextLayout&& other) noexcept = default;
    ~TextLayout() = default;

    // Lays `utf8` out in the box [boxMin, boxMin + boxSize]. Invalid UTF-8 bytes and codepoints
    // missing from the atlas are drawn as '?'; '\n' breaks a line.
    static TextLayout Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxMin, glm::vec2 boxSize);
    // The same, into this layout: its lists are reused, so laying out a changing label (a coin
    // count, a timer) allocates nothing once they have grown to its length.
    void Rebuild(std::string_view utf8, const TextStyle& style, glm::vec2 boxMin, glm::vec2 boxSize);
    // Advance width of the widest line (no wrapping), kerning included.
    static float MeasureWidth(std::string_view utf8, float fontSize, FontStyle fontStyle = FontStyle::Regular);
    // Distance between two baselines at `fontSize` (ascent − descent + line gap, scaled).
    static float LineHeight(float fontSize, FontStyle fontStyle = FontStyle::Regular);
    // Decodes UTF-8; malformed sequences become U+FFFD, one per bad byte.
    static std::u32string Decode(std::string_view utf8);

private:
    // Working lists of Rebuild.
    std::vector<text_detail::Decoded> decoded;
    std::vector<text_detail::LineSpan> spans;
};

}  // namespace pindrow
