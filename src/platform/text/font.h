// Font: one face of DejaVu Sans (regular or bold), embedded in the program at build time, with its
// metrics and kerning read through stb_truetype. Faces are immutable and built once per process.
// Font size means the em size in pixels (or canvas units): a size of 32 maps the em square to 32.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace pindrow {

enum class FontStyle : uint8_t { Regular = 0, Bold = 1 };
constexpr int kFontStyleCount = 2;

// The codepoint drawn for characters the font has no glyph for.
constexpr char32_t kFallbackCodepoint = U'?';

class Font {
public:
    // The face of that style. Valid for the whole run; never null.
    static const Font& Get(FontStyle style);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontStyle Style() const { return style; }
    // Pixels per font unit at `fontSize`.
    float ScaleForSize(float fontSize) const;
    // Vertical metrics in font units: ascent above the baseline (positive), descent below it
    // (negative), and the gap between lines.
    int Ascent() const { return ascent; }
    int Descent() const { return descent; }
    int LineGap() const { return lineGap; }
    int UnitsPerEm() const { return unitsPerEm; }
    // Whether the font has a glyph for `cp`.
    bool HasGlyph(char32_t cp) const;
    // Horizontal advance of `cp` in font units (the fallback's for a missing glyph).
    int Advance(char32_t cp) const;
    // Kerning to add between `left` and `right` in font units (usually ≤ 0).
    int Kerning(char32_t left, char32_t right) const;
    // The embedded file bytes (for baking the atlas).
    const unsigned char* Data() const { return data; }
    unsigned long Size() const { return size; }

private:
    struct Info;
    Font(FontStyle style, const unsigned char* data, unsigned long size);
    int GlyphIndex(char32_t cp) const;

    FontStyle style;
    const unsigned char* data;
    unsigned long size;
    std::unique_ptr<Info> info;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    int unitsPerEm = 2048;
    int fallbackGlyph = 0;
    std::array<int, 128> asciiGlyph{};
    std::array<int, 128> asciiAdvance{};
};

}  // namespace pindrow
