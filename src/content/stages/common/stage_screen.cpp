// The stage's own screen layer.
#include "content/stages/common/stage_screen.h"

#include "flow/disable_on_level_end.h"
#include "flow/disable_on_prepare_level.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

namespace {
const Color kHand{1.0f, 0.93f, 0.82f, 0.95f};
const Color kHandRim{0.2f, 0.15f, 0.3f, 0.5f};
}  // namespace

GameObject& StageScreen::Canvas(Scene& scene, GameObject& parent) {
    RectTransform& rect = CreateUiObject(scene, "Stage screen", &parent);
    GameObject& canvas = rect.GetObject();
    pindrow::Canvas& c = canvas.AddComponent<pindrow::Canvas>();
    // Over the play page (whose controls sit at order 0), under nothing else.
    c.sortingOrder = 2;
    canvas.AddComponent<CanvasScaler>();
    return canvas;
}

Image& StageScreen::Picture(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                            Color color, bool circle) {
    RectTransform& rect = CreateUiObject(scene, name, &parent);
    rect.Set(anchor, anchor, glm::vec2(0.5f), size, offset);
    Image& image = rect.GetObject().AddComponent<Image>();
    image.sprite = circle ? Sprite::Circle() : Sprite::RoundedRect(size.x * 0.3f);
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

StageHint& StageScreen::Hint(Scene& scene, GameObject& canvas, glm::vec2 anchor, StageHint::Gesture gesture) {
    Image& palm = Picture(scene, canvas, "Hint hand", anchor, {130.0f, 150.0f}, glm::vec2(0.0f), kHand, false);
    GameObject& hand = palm.GetObject();
    Picture(scene, hand, "Hint rim", {0.5f, 0.5f}, {150.0f, 170.0f}, glm::vec2(0.0f), kHandRim, false);
    Picture(scene, hand, "Hint finger", {0.5f, 1.0f}, {46.0f, 120.0f}, {0.0f, 30.0f}, kHand, false);
    Picture(scene, hand, "Hint touch", {0.5f, 1.0f}, {70.0f, 70.0f}, {0.0f, 95.0f}, Color(1.0f, 1.0f, 1.0f, 0.55f), true);
    hand.AddComponent<DisableOnLevelEnd>();
    hand.AddComponent<DisableOnPrepareLevel>();
    StageHint& hint = hand.AddComponent<StageHint>();
    hint.gesture = gesture;
    return hint;
}

}  // namespace pindrow
