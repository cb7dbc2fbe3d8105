// Baking the atlas with stb_truetype's packer (stb_rect_pack comes with libstb).
#include "platform/text/glyph_atlas.h"

#include <stdexcept>

#include <stb/stb_truetype.h>

namespace pindrow {
namespace {

// Rasterises both faces into one bitmap, then turns the packer's results into the tables that Find
// and Contains read. The constructor tries growing heights until everything fits and only then
// computes texture coordinates, as they depend on the final height. The order of Codepoints ties
// the steps together: packed[s][i] belongs to cps[i]. The padding keeps filtered sampling at a
// glyph's edge from picking up its neighbour.
constexpr int kPadding = 2;

std::vector<char32_t> MakeCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'\u2212', U'\u00D7', U'\u2026', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u20AC', U'\u2013', U'\u2014'}) {
        bool present = false;
        // U+00D7 is already in the Latin-1 range, so it is skipped here and not packed twice.
        for (char32_t d : cps) present = present || d == c;
        if (!present) cps.push_back(c);
    }
    return cps;
}

}  // namespace

const std::vector<char32_t>& GlyphAtlas::Codepoints() {
    static const std::vector<char32_t> cps = MakeCodepoints();
    return cps;
}

const GlyphAtlas& GlyphAtlas::Get() {
    static const GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    const std::vector<char32_t>& cps = Codepoints();
    std::vector<int> cpInts(cps.begin(), cps.end());
    std::vector<stbtt_packedchar> packed[kFontStyleCount];
    width = 1024;
    // Tries 512, 1024, 2048 and 4096; if none fits, the loop ends with 8192, which the check after
    // it detects.
    for (height = 512; height <= 4096; height *= 2) {
        // Each attempt starts blank, since a failed one may have drawn some glyphs.
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), width, height, 0, kPadding, nullptr)) throw std::runtime_error("glyph atlas: out of memory");
        bool ok = true;
        for (int s = 0; s < kFontStyleCount && ok; ++s) {
            const Font& font = Font::Get(static_cast<FontStyle>(s));
            packed[s].assign(cps.size(), stbtt_packedchar{});
            stbtt_pack_range range{};
            // A plain positive size would mean the height from ascent to descent, and the quads
            // would not match the layout's advances.
            range.font_size = STBTT_POINT_SIZE(bakeSize);  // em size, as Font::ScaleForSize
            range.array_of_unicode_codepoints = cpInts.data();
            range.num_chars = static_cast<int>(cpInts.size());
            range.chardata_for_range = packed[s].data();
            ok = stbtt_PackFontRanges(&pc, font.Data(), 0, &range, 1) != 0;
        }
        stbtt_PackEnd(&pc);
        if (ok) break;
    }
    if (height > 4096) throw std::runtime_error("glyph atlas: glyphs do not fit in 1024x4096");
    const glm::vec2 texel(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    for (int s = 0; s < kFontStyleCount; ++s) {
        for (std::size_t i = 0; i < cps.size(); ++i) {
            const stbtt_packedchar& p = packed[s][i];
            Glyph g;
            g.uvTopLeft = glm::vec2(p.x0, p.y0) * texel;
            g.uvBottomRight = glm::vec2(p.x1, p.y1) * texel;
            // The packer's offsets run y down, so the signs flip and top and bottom trade places:
            // yoff -35 and yoff2 1 give a box from -1 to 35.
            g.boxMin = glm::vec2(p.xoff, -p.yoff2);
            g.boxMax = glm::vec2(p.xoff2, -p.yoff);
            glyphs[s].emplace(cps[i], g);
        }
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(FontStyle style, char32_t cp) const {
    const auto& table = glyphs[static_cast<int>(style)];
    auto it = table.find(cp);
    // This second lookup cannot miss, because '?' is in the baked ASCII range.
    if (it == table.end()) it = table.find(kFallbackCodepoint);
    return it->second;
}

bool GlyphAtlas::Contains(FontStyle style, char32_t cp) const {
    return glyphs[static_cast<int>(style)].count(cp) != 0;
}

}  // namespace pindrow
