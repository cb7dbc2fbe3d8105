// DressGem: the facets of a reward gem.
#include "content/scene/juice_gem.h"

#include <glm/glm.hpp>

#include "content/scene/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

namespace {
Color Mix(Color a, Color b, float t) { return glm::mix(a, b, t); }
}  // namespace

void DressGem(UiKit& ui, Image& diamond, Color stone) {
    GameObject& d = diamond.GetObject();
    const RectTransform* rect = d.GetComponent<RectTransform>();
    const float side = rect ? rect->SizeDelta().x : 2.4f;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color deep = Mix(stone, Color(0.05f, 0.1f, 0.3f, 1.0f), 0.45f);
    // The diamond itself becomes the rim; the stone sits inside it.
    diamond.SetColor(deep);
    const float r = side * 0.08f;
    ui.Panel(d, "Gem stone", UiPlace::At({0.5f, 0.5f}, glm::vec2(side * 0.84f)), stone, Sprite::RoundedRect(r));
    // The diamond is turned 45 degrees: its local (+x, +y) corner is the top of the gem on screen.
    ui.Panel(d, "Gem lower facet", UiPlace::At({0.5f, 0.5f}, glm::vec2(side * 0.5f), glm::vec2(-side * 0.17f)), Mix(stone, deep, 0.55f),
             Sprite::RoundedRect(r * 0.6f));
    ui.Panel(d, "Gem table", UiPlace::At({0.5f, 0.5f}, glm::vec2(side * 0.46f), glm::vec2(side * 0.12f)), Mix(stone, white, 0.55f),
             Sprite::RoundedRect(r * 0.6f));
    ui.Panel(d, "Gem glint", UiPlace::At({0.5f, 0.5f}, glm::vec2(side * 0.16f), {side * 0.26f, side * 0.04f}), white, Sprite::Circle());
}

}  // namespace pindrow
