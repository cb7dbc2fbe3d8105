// The embedded faces and their metrics, through stb_truetype (implementation from Debian's libstb).
#include "platform/text/font.h"

#include <stdexcept>

#include <stb/stb_truetype.h>

namespace pindrow {
namespace fontdata {
// Opens each embedded face once, on the first Get, and answers metric queries in font units. The
// constructor tabulates glyph and advance for the 128 ASCII codepoints, so those are array reads,
// while others go through stb_truetype's lookup. A codepoint without a glyph takes the fallback's
// index, and with it the fallback's advance and kerning; HasGlyph alone reports the miss.
extern const unsigned char kDejaVuSans[];
extern const unsigned long kDejaVuSansSize;
extern const unsigned char kDejaVuSansBold[];
extern const unsigned long kDejaVuSansBoldSize;
}  // namespace fontdata

// Defined here so that the header needs no stb_truetype; the destructor is defined below for the
// same reason, as unique_ptr needs the complete type to delete it.
struct Font::Info {
    stbtt_fontinfo font;
};

const Font& Font::Get(FontStyle style) {
    static const Font regular(FontStyle::Regular, fontdata::kDejaVuSans, fontdata::kDejaVuSansSize);
    static const Font bold(FontStyle::Bold, fontdata::kDejaVuSansBold, fontdata::kDejaVuSansBoldSize);
    return style == FontStyle::Bold ? bold : regular;
}

Font::Font(FontStyle style, const unsigned char* data, unsigned long size)
    : style(style), data(data), size(size), info(std::make_unique<Info>()) {
    // stb_truetype keeps a pointer to `data` and copies nothing, so the bytes must outlive the
    // Font.
    if (!stbtt_InitFont(&info->font, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("embedded font could not be read");  // a broken build, not bad input
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
    // The em size in font units: scale for 1 px em inverted.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info->font, 1.0f);
    // Adding 0.5 rounds to nearest: an inverse of 999.9999 gives 1000, not 999.
    unitsPerEm = emScale > 0.0f ? static_cast<int>(1.0f / emScale + 0.5f) : 2048;
    // Must come before the loop, which puts it in place of glyph 0, the index for a missing glyph.
    fallbackGlyph = stbtt_FindGlyphIndex(&info->font, static_cast<int>(kFallbackCodepoint));
    for (int c = 0; c < 128; ++c) {
        const int g = stbtt_FindGlyphIndex(&info->font, c);
        asciiGlyph[static_cast<std::size_t>(c)] = g ? g : fallbackGlyph;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info->font, asciiGlyph[static_cast<std::size_t>(c)], &advance, &bearing);
        asciiAdvance[static_cast<std::size_t>(c)] = advance;
    }
}

Font::~Font() = default;

float Font::ScaleForSize(float fontSize) const { return stbtt_ScaleForMappingEmToPixels(&info->font, fontSize); }

int Font::GlyphIndex(char32_t cp) const {
    if (cp < 128) return asciiGlyph[cp];
    if (cp > 0x10FFFF) return fallbackGlyph;
    const int g = stbtt_FindGlyphIndex(&info->font, static_cast<int>(cp));
    return g ? g : fallbackGlyph;
}

bool Font::HasGlyph(char32_t cp) const {
    return cp <= 0x10FFFF && stbtt_FindGlyphIndex(&info->font, static_cast<int>(cp)) != 0;
}

int Font::Advance(char32_t cp) const {
    if (cp < 128) return asciiAdvance[cp];
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info->font, GlyphIndex(cp), &advance, &bearing);
    return advance;
}

int Font::Kerning(char32_t left, char32_t right) const {
    return stbtt_GetGlyphKernAdvance(&info->font, GlyphIndex(left), GlyphIndex(right));
}

}  // namespace pindrow
