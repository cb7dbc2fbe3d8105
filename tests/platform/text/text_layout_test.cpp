// Text measurement against stb_truetype's own metrics, alignment, wrapping and the atlas quads.
#include <cstdio>

#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include "alloc_counter.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

namespace pindrow {
namespace {

// Width straight from stb: advances plus kerning between neighbours, scaled by the em mapping.
float StbWidth(const Font& font, std::u32string_view s, float size) {
    // Parsing the font bytes again with a separate stbtt_fontinfo keeps this reference independent
    // of Font's own metrics; offset 0 is the start of the font data.
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, font.Data(), 0));
    int units = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(s[i]), &advance, &bearing);
        units += advance;
        // The last character has no right neighbour, so n characters give n - 1 kerning pairs, and
        // the test also keeps s[i + 1] in range.
        if (i + 1 < s.size()) units += stbtt_GetCodepointKernAdvance(&info, static_cast<int>(s[i]), static_cast<int>(s[i + 1]));
    }
    // The sum stays in whole font units and is scaled once, so no rounding builds up from glyph to
    // glyph.
    return static_cast<float>(units) * stbtt_ScaleForMappingEmToPixels(&info, size);
}

// MeasureWidth takes UTF-8 while the reference takes code points, so each string is encoded by
// hand and both results are compared in two styles and two sizes.
TEST(TextMeasure, AgreesWithStbMetrics) {
    const std::u32string texts[] = {U"Level 12", U"AVATAR Wo Ty", U"Tap to play", U"x10 Perfect! \u00d7\u2212"};
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (const std::u32string& t : texts) {
            std::string utf8;
            for (char32_t c : t) {
                if (c < 0x80) utf8 += static_cast<char>(c);
                else if (c < 0x800) utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
                else utf8 += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
            }
            // The fractional size would expose a measurement that rounds the font size to whole
            // pixels.
            for (float size : {32.0f, 77.5f}) {
                EXPECT_NEAR(TextLayout::MeasureWidth(utf8, size, style), StbWidth(Font::Get(style), t, size), 1e-3f) << utf8;
            }
        }
    }
    // Kerning takes part: "AV" is narrower than "A" and "V" apart.
    EXPECT_LT(TextLayout::MeasureWidth("AV", 100), TextLayout::MeasureWidth("A", 100) + TextLayout::MeasureWidth("V", 100));
    EXPECT_GT(TextLayout::MeasureWidth("Level", 40, FontStyle::Bold), TextLayout::MeasureWidth("Level", 40));
    const Font& f = Font::Get(FontStyle::Regular);
    EXPECT_FLOAT_EQ(TextLayout::LineHeight(50), static_cast<float>(f.Ascent() - f.Descent() + f.LineGap()) * f.ScaleForSize(50));
    // This pins the font's em square, so replacing the font with one of another em size fails
    // here.
    EXPECT_EQ(f.UnitsPerEm(), 2048);
}

// The box runs from x -200 to 200 and y -50 to 50 with y pointing up, so an upper anchor expects
// 50 and a lower one -50.
TEST(TextLayout, AlignsLinesInTheBox) {
    const glm::vec2 boxMin(-200, -50), boxSize(400, 100);
    const float width = TextLayout::MeasureWidth("Okay", 40);
    struct Case {
        TextAnchor anchor;
        // The expected left edge of the line, whatever the anchor: right alignment therefore gives
        // 200 - width, not 200.
        float x;
        float y;  // the block's top, middle or bottom, by the anchor's row
    };
    const Case cases[] = {{TextAnchor::UpperLeft, -200, 50}, {TextAnchor::MiddleCenter, -width / 2, 0},
                          {TextAnchor::LowerRight, 200 - width, -50}};
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 40;
        style.alignment = c.anchor;
        const TextLayout l = TextLayout::Build("Okay", style, boxMin, boxSize);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].origin.x, c.x, 1e-3f);
        EXPECT_EQ(l.quads.size(), 4u);
        // A line's origin lies on its baseline, so the scaled ascent is added to reach the top of
        // the block.
        const float top = l.lines[0].origin.y + static_cast<float>(Font::Get(FontStyle::Regular).Ascent()) * Font::Get(FontStyle::Regular).ScaleForSize(40);
        const float bottom = top - TextLayout::LineHeight(40);
        // This relies on the anchors being numbered three to a row from the top, giving 0 for
        // upper, 1 for middle and 2 for lower.
        const int row = static_cast<int>(c.anchor) / 3;
        EXPECT_NEAR(row == 0 ? top : row == 1 ? (top + bottom) / 2 : bottom, c.y, 1e-3f);
    }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    TextStyle style;
    style.fontSize = 40;
    style.wrap = true;
    // The extra unit lets "play now" fit without depending on float rounding.
    const float box = TextLayout::MeasureWidth("play now", 40) + 1;  // wider than "Tap to", narrower than "Tap to play"
    const TextLayout l = TextLayout::Build("Tap to play now\nGo", style, {0, 0}, {box, 500});
    ASSERT_EQ(l.lines.size(), 3u);
    const std::string_view src = "Tap to play now\nGo";
    // begin and end are byte offsets into the source with end exclusive; the space where the line
    // wraps is left out of both lines.
    EXPECT_EQ(src.substr(l.lines[0].begin, l.lines[0].end - l.lines[0].begin), "Tap to");
    EXPECT_EQ(src.substr(l.lines[1].begin, l.lines[1].end - l.lines[1].begin), "play now");
    EXPECT_EQ(src.substr(l.lines[2].begin, l.lines[2].end - l.lines[2].begin), "Go");
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, box + 1e-3f);
    // With y pointing up, each later line has a smaller origin, so the difference is positive.
    EXPECT_NEAR(l.lines[0].origin.y - l.lines[1].origin.y, TextLayout::LineHeight(40), 1e-3f);
    // The height comes from the three lines, not from the 500 high box.
    EXPECT_NEAR(l.size.y, 3 * TextLayout::LineHeight(40), 1e-3f);
    // Spaces take room but draw nothing.
    EXPECT_EQ(l.quads.size(), std::string_view("Taptoplaynow" "Go").size());
}

// Seven bytes give five quads: 'a', the bad byte FF, the lead byte C3 without its continuation,
// '(' and the three bytes of U+4E00 as one character.
TEST(TextLayout, BadBytesAndUnbakedCharactersDrawAsQuestionMarks) {
    TextStyle style;
    const TextLayout l = TextLayout::Build("a\xff\xc3(\xe4\xb8\x80", style, {0, 0}, {1000, 100});  // bad, truncated, CJK
    ASSERT_EQ(l.quads.size(), 5u);
    EXPECT_EQ(l.quads[1].codepoint, U'?');
    EXPECT_EQ(l.quads[2].codepoint, U'?');
    // The truncated lead byte uses up only itself, so the '(' after it must survive.
    EXPECT_EQ(l.quads[3].codepoint, U'(');
    EXPECT_EQ(l.quads[4].codepoint, U'?');
    // Measuring has to make the same substitution as drawing, or alignment would be off for such
    // text.
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("\xe4\xb8\x80", 32), TextLayout::MeasureWidth("?", 32));
}

TEST(GlyphAtlas, QuadsPointAtInkInTheAtlas) {
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    // The atlas holds one byte per pixel, which the index y * width + x below depends on.
    ASSERT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Width() * atlas.Height()));
    TextStyle style;
    style.fontSize = atlas.BakeSize();
    style.fontStyle = FontStyle::Bold;
    const TextLayout l = TextLayout::Build("W\u00e9", style, {0, 0}, {500, 100});
    ASSERT_EQ(l.quads.size(), 2u);
    for (const GlyphQuad& q : l.quads) {
        EXPECT_GE(q.uvTopLeft.x, 0.0f);
        EXPECT_LE(q.uvBottomRight.y, 1.0f);
        // At the bake size a quad is as large as its atlas rectangle.
        EXPECT_NEAR(q.max.x - q.min.x, (q.uvBottomRight.x - q.uvTopLeft.x) * atlas.Width(), 1e-2f);
        EXPECT_NEAR(q.max.y - q.min.y, (q.uvBottomRight.y - q.uvTopLeft.y) * atlas.Height(), 1e-2f);
        // Counting pixels brighter than 128 proves that the rectangle covers a drawn glyph; size
        // checks alone would also pass over an empty area.
        int ink = 0;
        for (int y = static_cast<int>(q.uvTopLeft.y * atlas.Height()); y < static_cast<int>(q.uvBottomRight.y * atlas.Height()); ++y)
            for (int x = static_cast<int>(q.uvTopLeft.x * atlas.Width()); x < static_cast<int>(q.uvBottomRight.x * atlas.Width()); ++x)
                ink += atlas.Pixels()[static_cast<std::size_t>(y * atlas.Width() + x)] > 128;
        EXPECT_GT(ink, 50);
    }
    EXPECT_TRUE(atlas.Contains(FontStyle::Regular, U'\u2212'));
    // The bad-bytes test above depends on this character being absent from the atlas.
    EXPECT_FALSE(atlas.Contains(FontStyle::Regular, U'\u4e00'));
}

TEST(TextLayout, RebuildingReusesItsListsAndMatchesAFreshLayout) {
    TextStyle style;
    style.fontSize = 40.0f;
    style.wrap = true;
    style.alignment = TextAnchor::MiddleCenter;
    const glm::vec2 boxMin(-100, -50), boxSize(200, 100);
    TextLayout layout = TextLayout::Build("a long label that wraps 12345", style, boxMin, boxSize);
    // The first layout must have several lines, otherwise lines left over from it could not show
    // up after the rebuild.
    ASSERT_GT(layout.lines.size(), 1u);

    layout.Rebuild("x9", style, boxMin, boxSize);
    const TextLayout fresh = TextLayout::Build("x9", style, boxMin, boxSize);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.quads.size(), fresh.quads.size());
    for (std::size_t i = 0; i < fresh.quads.size(); ++i) {
        EXPECT_EQ(layout.quads[i].codepoint, fresh.quads[i].codepoint);
        EXPECT_EQ(layout.quads[i].min, fresh.quads[i].min);
    }
    EXPECT_EQ(layout.size, fresh.size);

    // A coin counter ticking up: no allocation once the lists have seen a longer text.
    testing::AllocationScope scope;
    // Labels 100 to 199 have three characters, fewer than the first text, so the lists never need
    // to grow. The label is formatted on the stack to keep the test's own work out of the count.
    for (int coins = 100; coins < 200; ++coins) {
        char label[16];
        std::snprintf(label, sizeof label, "%d", coins);
        layout.Rebuild(label, style, boxMin, boxSize);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

// A copied vector need not keep spare capacity, so a default layout, a copy of an empty one and a
// copy of a filled one are each checked for room.
TEST(TextLayout, MadeOrCopiedLayoutsHaveRoomForTheirFirstText) {
    TextStyle style;
    style.wrap = true;
    const glm::vec2 boxMin(0, 0), boxSize(120, 400);
    const std::string longText = "a label of many words that wraps over several lines and goes on";
    TextLayout made;
    TextLayout copyOfEmpty(made);
    const TextLayout laidOut = TextLayout::Build(longText, style, boxMin, boxSize);
    TextLayout copyOfLong(laidOut);

    // The scope opens after all layouts and the long string exist, so only rebuilding and
    // measuring are counted.
    testing::AllocationScope scope;
    made.Rebuild("Well done!", style, boxMin, boxSize);
    copyOfEmpty.Rebuild("+1", style, boxMin, boxSize);
    copyOfLong.Rebuild(longText, style, boxMin, boxSize);
    // Measuring decodes in place.
    const float twoLines = TextLayout::MeasureWidth("ab\nabcd", 32.0f);
    EXPECT_EQ(scope.Count(), 0u);

    // "Well done!" has ten characters, but its space makes no quad.
    EXPECT_EQ(made.quads.size(), 9u);
    EXPECT_EQ(copyOfEmpty.quads.size(), 2u);
    ASSERT_EQ(copyOfLong.lines.size(), laidOut.lines.size());
    EXPECT_GT(copyOfLong.lines.size(), 3u);
    EXPECT_EQ(copyOfLong.size, laidOut.size);
    // Text with a newline measures as its widest line, here "abcd", not as the sum of both.
    EXPECT_FLOAT_EQ(twoLines, TextLayout::MeasureWidth("abcd", 32.0f));
}

}  // namespace
}  // namespace pindrow
