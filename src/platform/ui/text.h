// Text: a label drawn with DejaVu Sans: a UTF-8 string, a font size in canvas units, a style, an
// alignment in its rectangle and optional word wrap. Layout() gives the glyph quads (in the
// rectangle's local space, atlas UVs from GlyphAtlas::Get()) that the renderer draws in GetColor().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace pindrow {

class Text : public Behaviour<Text, Graphic> {
public:
    const std::string& GetText() const { return text; }
    // Copies `value` into the string's own storage, which keeps its capacity: a label changed
    // to words no longer than it has held allocates nothing.
    void SetText(std::string_view value);
    float FontSize() const { return style.fontSize; }
    // Stores a finite size ≥ 0 (others store 0).
    void SetFontSize(float value);
    FontStyle GetFontStyle() const { return style.fontStyle; }
    void SetFontStyle(FontStyle value) { style.fontStyle = value; }
    TextAnchor Alignment() const { return style.alignment; }
    void SetAlignment(TextAnchor value) { style.alignment = value; }
    bool Wrap() const { return style.wrap; }
    void SetWrap(bool value) { style.wrap = value; }
    float LineSpacing() const { return style.lineSpacing; }
    void SetLineSpacing(float value) { style.lineSpacing = value; }
    const TextStyle& Style() const { return style; }

    // The layout in the local rectangle (an empty box without a RectTransform). Rebuilt when the
    // string, the style or the rectangle changed; the reference is valid until then.
    const TextLayout& Layout() const;
    // Width and height of the text laid out without wrapping.
    glm::vec2 PreferredSize() const;

private:
    std::string text;
    // Moves on with every change of `text`: the cache compares it, not a copy of the string.
    uint32_t textVersion = 0;
    TextStyle style;
    mutable TextLayout cached;
    mutable uint32_t cachedTextVersion = 0;
    mutable TextStyle cachedStyle;
    mutable UiRect cachedRect;
    mutable bool cacheValid = false;
};

}  // namespace pindrow
