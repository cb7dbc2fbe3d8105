// The label's cached layout.
#include "platform/ui/text.h"

#include <cmath>
#include <string>

#include "platform/ui/rect_transform.h"

namespace pindrow {

// Keeps a label's layout cached and rebuilds it when the text version, style or rectangle differs
// from the last build. SetText raises the version only for a real change, so Layout never has to
// compare strings.
void Text::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    ++textVersion;
}

void Text::SetFontSize(float value) { style.fontSize = std::isfinite(value) && value > 0.0f ? value : 0.0f; }

const TextLayout& Text::Layout() const {
    const RectTransform* rect = Rect();
    const UiRect box = rect ? rect->LocalRect() : UiRect{};
    if (!cacheValid || cachedTextVersion != textVersion || !(cachedStyle == style) || !(cachedRect == box)) {
        cached.Rebuild(text, style, box.min, box.size);
        cachedTextVersion = textVersion;
        cachedStyle = style;
        cachedRect = box;
        cacheValid = true;
    }
    // Refers to the cache itself, so a later call may change what the caller holds.
    return cached;
}

glm::vec2 Text::PreferredSize() const {
    float lines = 1.0f;
    // Counts line breaks on top of one, so empty text still takes one line's height.
    for (char c : text) lines += c == '\n' ? 1.0f : 0.0f;
    return {TextLayout::MeasureWidth(text, style.fontSize, style.fontStyle),
            TextLayout::LineHeight(style.fontSize, style.fontStyle) * style.lineSpacing * lines};
}

}  // namespace pindrow
