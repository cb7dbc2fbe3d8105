// The page building blocks.
#include "content/scene/ui_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pindrow {

namespace {

RectTransform& Place(Scene& scene, GameObject& parent, std::string name, const UiPlace& p) {
    RectTransform& rect = CreateUiObject(scene, std::move(name), &parent);
    // With stretched anchors the size adds to the parent's extent, so the zero size of
    // UiPlace::Fill matches the parent exactly.
    rect.Set(p.anchorMin, p.anchorMax, p.pivot, p.size, p.offset);
    return rect;
}

}  // namespace

GameObject& UiKit::Group(GameObject& parent, std::string name, UiPlace place) {
    return Place(scene, parent, std::move(name), place).GetObject();
}

Image& UiKit::Panel(GameObject& parent, std::string name, UiPlace place, Color color, Sprite sprite) {
    Image& image = Place(scene, parent, std::move(name), place).GetObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

Text& UiKit::Label(GameObject& parent, std::string name, UiPlace place, const std::string& text, float size,
                   FontStyle font, Color color, bool shadow, TextAnchor align) {
    auto make = [&](std::string objectName, UiPlace p, Color c) -> Text& {
        Text& label = Place(scene, parent, std::move(objectName), p).GetObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetFontStyle(font);
        label.SetAlignment(align);
        label.SetColor(c);
        label.raycastTarget = false;
        return label;
    };
    if (shadow) {
        // A sibling drawn first, a little lower and to the right: it reads on any sky.
        UiPlace under = place;
        // The shift scales with the font size: at size 50 the copy sits 2 units right and 3 down.
        under.offset += glm::vec2(size * 0.04f, -size * 0.06f);
        // Reads name before the move below takes it. The copy is not returned, and a later SetText
        // on the label leaves it unchanged.
        make(name + " shadow", under, style.textShadow);
    }
    return make(std::move(name), place, color);
}

Button& UiKit::TextButton(GameObject& parent, std::string name, UiPlace place, const std::string& caption, Color color) {
    // name is copied, not moved, because the caption's name is built from it below.
    GameObject& object = Place(scene, parent, name, place).GetObject();
    Image& face = object.AddComponent<Image>();
    // Half the height gives fully round ends: 120 high means radius 60. A Fill place has size 0
    // and so radius 0.
    face.sprite = Sprite::RoundedRect(place.size.y * 0.5f);
    face.SetColor(color);
    // Label turns off its raycast target, so the caption does not take taps meant for the face.
    Label(object, name + " caption", UiPlace::Fill(), caption, style.buttonTextSize, FontStyle::Bold, style.text);
    return object.AddComponent<Button>();
}

}  // namespace pindrow
