// UiKit: the few shapes every page is made of — panels, labels (with an optional soft shadow),
// rounded buttons with a caption — laid out against the 1080 × 1920 portrait reference. Only
// buttons and the tap-to-play surface are raycast targets, so decorations never swallow a tap.
// Leans on the UI layer and the page style.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/scene/scene_style.h"
#include "platform/text/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace pindrow {

class GameObject;
class Scene;

// Where an element sits in its parent: anchors (min = max for a point), pivot, size, offset.
struct UiPlace {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 offset{0.0f};

    // Anchored at one point of the parent (0..1 each), pivot there too.
    static UiPlace At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
        return {anchor, anchor, anchor, size, offset};
    }
    // Stretched over the whole parent.
    static UiPlace Fill() { return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f)}; }
};

class UiKit {
public:
    UiKit(Scene& scene, const PageStyle& style) : scene(scene), style(style) {}

    // An empty element (a page or a group).
    GameObject& Group(GameObject& parent, std::string name, UiPlace place);
    // A coloured rectangle; not a raycast target.
    Image& Panel(GameObject& parent, std::string name, UiPlace place, Color color, Sprite sprite = Sprite::RoundedRect(28.0f));
    // A label centred in its rectangle; not a raycast target. `shadow` adds a soft copy below it.
    Text& Label(GameObject& parent, std::string name, UiPlace place, const std::string& text, float size,
                FontStyle font = FontStyle::Bold, Color color = Color(1.0f), bool shadow = false,
                TextAnchor align = TextAnchor::MiddleCenter);
    // A rounded button with a centred caption; the Button is on the returned object.
    Button& TextButton(GameObject& parent, std::string name, UiPlace place, const std::string& caption, Color color);

    const PageStyle& Style() const { return style; }

private:
    Scene& scene;
    const PageStyle& style;
};

}  // namespace pindrow
