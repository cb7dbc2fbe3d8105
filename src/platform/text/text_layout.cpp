// Line breaking, pen advance with kerning, alignment and glyph quads.
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/glyph_atlas.h"

namespace pindrow {
namespace {

using text_detail::Decoded;
using text_detail::LineSpan;

// Every list of a layout has room for this many glyphs from its first text on: most labels
// (counters, names, short captions) never grow past it.
constexpr std::size_t kReservedGlyphs = 32;

// Decodes the sequence at s[i]: its codepoint (U+FFFD for a bad byte) and its length in bytes.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte, or 0xF8 and above, gives 0 and is treated as bad.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len == 1) {
        cp = b0;
    } else if (len > 1 && i + static_cast<std::size_t>(len) <= s.size()) {
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. For E2 82
        // AC, v goes 0x2, 0x82, 0x20AC, which is the euro sign.
        char32_t v = b0 & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            v = (v << 6) | (b & 0x3F);
        }
        // The smallest value that needs this length. Overlong forms fall below it: C0 80 decodes
        // to 0, under 0x80, and is refused.
        const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        // A refused sequence uses up only its first byte, so decoding resumes at the next one and
        // valid text right after a bad byte is not swallowed.
        if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
        else len = 1;
    } else {
        len = 1;
    }
    length = static_cast<std::size_t>(len);
    return cp;
}

// Grows `list` to hold `count` items at once, with room to spare, so that a label whose length
// wanders up and down reallocates a few times in its life, not at each new longest text.
template <typename T>
void Ensure(std::vector<T>& list, std::size_t count) {
    if (list.capacity() >= count) return;
    // Growth at least doubles: with capacity 32, a request for 33 reserves 64.
    list.reserve(std::max({count, list.capacity() * 2, kReservedGlyphs}));
}

void DecodeWithOffsets(std::string_view s, std::vector<Decoded>& out) {
    out.clear();
    // Each codepoint takes at least one byte, so the byte count is enough room and the loop never
    // reallocates.
    Ensure(out, s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t len = 1;
        const char32_t cp = DecodeAt(s, i, len);
        out.push_back({cp, i});
        i += len;
    }
}

// What is drawn for `cp`: itself when baked, else the fallback.
char32_t Drawn(const GlyphAtlas& atlas, FontStyle style, char32_t cp) {
    return atlas.Contains(style, cp) ? cp : kFallbackCodepoint;
}

// Advance of text[first, last) in font units, kerning included.
int64_t SpanUnits(const Font& font, const GlyphAtlas& atlas, const std::vector<Decoded>& text, std::size_t first, std::size_t last) {
    int64_t units = 0;
    char32_t prev = 0;
    for (std::size_t i = first; i < last; ++i) {
        const char32_t cp = Drawn(atlas, font.Style(), text[i].cp);
        // A `prev` of 0 means the span has just begun, so no kerning reaches across a line break.
        // Drawn never returns 0, as that codepoint is not baked and becomes '?'.
        if (prev) units += font.Kerning(prev, cp);
        units += font.Advance(cp);
        prev = cp;
    }
    return units;
}

// Breaks greedily, at the last space before the word that does not fit. With every character 10
// units wide and a limit of 55, "aa bb cc" reaches 70 at the first c, so [0, 5) becomes a line and
// the next starts at 6. Each newline or breaking space is left out of both lines, which bounds the
// count at one more than the codepoints.
void BreakLines(const Font& font, const GlyphAtlas& atlas, const std::vector<Decoded>& text, bool wrap, float maxUnits,
                std::vector<LineSpan>& lines) {
    lines.clear();
    std::size_t start = 0;
    auto hardBreak = [&](std::size_t from) {
        std::size_t i = from;
        while (i < text.size() && text[i].cp != U'\n') ++i;
        return i;
    };
    while (true) {
        const std::size_t end = hardBreak(start);
        if (!wrap) {
            lines.push_back({start, end});
        } else {
            std::size_t lineStart = start;
            std::size_t lastSpace = SIZE_MAX;
            for (std::size_t i = start; i < end; ++i) {
                // A space only marks a possible break and is never measured as the last character,
                // so trailing spaces alone do not cause a wrap.
                if (text[i].cp == U' ') {
                    lastSpace = i;
                    continue;
                }
                // Without a space on the current line there is nowhere to break, and the word runs
                // past the limit.
                if (lastSpace != SIZE_MAX && lastSpace >= lineStart &&
                    static_cast<float>(SpanUnits(font, atlas, text, lineStart, i + 1)) > maxUnits) {
                    lines.push_back({lineStart, lastSpace});
                    lineStart = lastSpace + 1;
                    // Everything from the new start to `i` belongs to one word, so no space was
                    // passed over and the scan can go on from here.
                    lastSpace = SIZE_MAX;
                }
            }
            // Pushed even when empty: empty text gives one line, and text ending in a newline gets
            // an empty last line.
            lines.push_back({lineStart, end});
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
}

// `source`'s items in a list with room for at least `room` of them, in one allocation.
template <typename T>
std::vector<T> CopyWithRoom(const std::vector<T>& source, std::size_t room) {
    std::vector<T> list;
    // A plain vector copy does not promise to keep spare capacity, so the room is reserved before
    // the items are assigned.
    list.reserve(std::max(source.size(), room));
    list.assign(source.begin(), source.end());
    return list;
}

}  // namespace

TextLayout::TextLayout() {
    quads.reserve(kReservedGlyphs);
    lines.reserve(kReservedGlyphs + 1);
    decoded.reserve(kReservedGlyphs);
    spans.reserve(kReservedGlyphs + 1);
}

// Quads are sized by the source's codepoint count, not its quad count: spaces have no quad, and a
// later text of the same length may have more visible glyphs.
TextLayout::TextLayout(const TextLayout& other)
    : quads(CopyWithRoom(other.quads, std::max(kReservedGlyphs, other.decoded.size()))),
      lines(CopyWithRoom(other.lines, std::max(kReservedGlyphs, other.decoded.size()) + 1)),
      size(other.size),
      decoded(CopyWithRoom(other.decoded, kReservedGlyphs)),
      spans(CopyWithRoom(other.spans, std::max(kReservedGlyphs, other.decoded.size()) + 1)) {}

std::u32string TextLayout::Decode(std::string_view utf8) {
    std::vector<Decoded> decoded;
    DecodeWithOffsets(utf8, decoded);
    std::u32string out;
    out.reserve(decoded.size());
    for (const Decoded& d : decoded) out.push_back(d.cp);
    return out;
}

float TextLayout::LineHeight(float fontSize, FontStyle fontStyle) {
    const Font& font = Font::Get(fontStyle);
    // The descent is negative, so subtracting it adds to the height: 1900, -480 and a gap of 0
    // make 2380 units.
    return static_cast<float>(font.Ascent() - font.Descent() + font.LineGap()) * font.ScaleForSize(fontSize);
}

float TextLayout::MeasureWidth(std::string_view utf8, float fontSize, FontStyle fontStyle) {
    // One pass over the bytes, with no lists: measuring a label each frame allocates nothing.
    const Font& font = Font::Get(fontStyle);
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    int64_t widest = 0;
    int64_t units = 0;
    char32_t prev = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        const char32_t decoded = DecodeAt(utf8, i, len);
        i += len;
        // Each newline closes a line and resets the kerning, which gives the same sums as
        // SpanUnits over unwrapped lines.
        if (decoded == U'\n') {
            widest = std::max(widest, units);
            units = 0;
            prev = 0;
            continue;
        }
        const char32_t cp = Drawn(atlas, fontStyle, decoded);
        if (prev) units += font.Kerning(prev, cp);
        units += font.Advance(cp);
        prev = cp;
    }
    // The last line has no newline to close it.
    widest = std::max(widest, units);
    return static_cast<float>(widest) * font.ScaleForSize(fontSize);
}

TextLayout TextLayout::Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxMin, glm::vec2 boxSize) {
    TextLayout layout;
    layout.Rebuild(utf8, style, boxMin, boxSize);
    return layout;
}

void TextLayout::Rebuild(std::string_view utf8, const TextStyle& style, glm::vec2 boxMin, glm::vec2 boxSize) {
    TextLayout& layout = *this;
    layout.quads.clear();
    layout.lines.clear();
    // A NaN, infinite or negative size becomes 0, which keeps such values out of the scales below.
    const float fontSize = std::isfinite(style.fontSize) ? std::max(0.0f, style.fontSize) : 0.0f;
    const Font& font = Font::Get(style.fontStyle);
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    const float scale = font.ScaleForSize(fontSize);
    // Two scales are in play: `scale` turns font units into box units, while this one turns baked
    // pixels into box units. At size 24 with a bake size of 48 it is 0.5.
    const float quadScale = fontSize / atlas.BakeSize();
    DecodeWithOffsets(utf8, decoded);
    const std::vector<Decoded>& text = decoded;
    // A layout has at most one quad per codepoint and one line more than it has codepoints.
    Ensure(layout.quads, text.size());
    Ensure(layout.lines, text.size() + 1);
    Ensure(spans, text.size() + 1);
    // The box width goes into font units so that BreakLines can compare it with unscaled sums; a
    // zero scale must not be divided by.
    const float maxUnits = scale > 0.0f ? boxSize.x / scale : 0.0f;
    BreakLines(font, atlas, text, style.wrap, maxUnits, spans);

    const float lineHeight = LineHeight(fontSize, style.fontStyle) * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(spans.size());
    // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2 and row
    // 1.
    const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float boxTop = boxMin.y + boxSize.y;
    // For a box from 0 to 100 and a block 40 high, the top is 100 for upper, 70 for middle and 40
    // for lower. A block taller than the box sticks out equally at both ends when centred.
    const float blockTop = row == 0 ? boxTop : row == 1 ? boxTop - (boxSize.y - blockHeight) * 0.5f : boxMin.y + blockHeight;
    const float ascent = static_cast<float>(font.Ascent()) * scale;

    float widest = 0.0f;
    for (std::size_t n = 0; n < spans.size(); ++n) {
        const LineSpan& span = spans[n];
        TextLine line;
        // An empty last line starts past the final codepoint, which has no offset to read, so the
        // end of the source stands in.
        line.begin = span.first < text.size() ? text[span.first].offset : utf8.size();
        line.end = span.last < text.size() ? text[span.last].offset : utf8.size();
        line.width = static_cast<float>(SpanUnits(font, atlas, text, span.first, span.last)) * scale;
        widest = std::max(widest, line.width);
        const float x = column == 0 ? boxMin.x : column == 1 ? boxMin.x + (boxSize.x - line.width) * 0.5f : boxMin.x + boxSize.x - line.width;
        // The origin is the baseline, one ascent below the line's top; with y up, later lines
        // subtract more.
        line.origin = glm::vec2(x, blockTop - ascent - lineHeight * static_cast<float>(n));
        line.firstQuad = layout.quads.size();
        int64_t pen = 0;
        char32_t prev = 0;
        for (std::size_t i = span.first; i < span.last; ++i) {
            const char32_t cp = Drawn(atlas, style.fontStyle, text[i].cp);
            if (prev) pen += font.Kerning(prev, cp);
            const GlyphAtlas::Glyph& g = atlas.Find(style.fontStyle, cp);
            // A glyph with an empty box, such as a space, gets no quad but still moves the pen
            // below.
            if (g.boxMax.x > g.boxMin.x && g.boxMax.y > g.boxMin.y) {
                GlyphQuad q;
                q.codepoint = cp;
                // The pen stays in whole font units and is scaled only here, so rounding does not
                // build up along the line.
                const glm::vec2 penAt(line.origin.x + static_cast<float>(pen) * scale, line.origin.y);
                q.min = penAt + g.boxMin * quadScale;
                q.max = penAt + g.boxMax * quadScale;
                q.uvTopLeft = g.uvTopLeft;
                q.uvBottomRight = g.uvBottomRight;
                layout.quads.push_back(q);
            }
            pen += font.Advance(cp);
            prev = cp;
        }
        line.quadCount = layout.quads.size() - line.firstQuad;
        layout.lines.push_back(line);
    }
    layout.size = glm::vec2(widest, blockHeight);
}

}  // namespace pindrow
