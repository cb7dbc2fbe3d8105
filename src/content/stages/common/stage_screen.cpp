// The stage's own screen layer.
#include "content/stages/common/stage_screen.h"

#include "content/stages/common/hint_hand.h"
#include "flow/disable_on_level_end.h"
#include "flow/disable_on_prepare_level.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pindrow {

namespace {
// The same hand as the runner's steering hint: light skin with a dark outline, an accent ring at
// the fingertip, a white caption with a soft shadow.
const Color kHand{1.0f, 0.95f, 0.9f, 1.0f};
const Color kHandOutline{0.1f, 0.06f, 0.14f, 0.77f};
const Color kPress{1.0f, 0.42f, 0.62f, 0.8f};
const Color kTrack{1.0f, 1.0f, 1.0f, 0.45f};
const Color kCaptionShadow{0.1f, 0.06f, 0.14f, 0.55f};
constexpr float kCaptionSize = 45.0f;
const glm::vec2 kHintSize{760.0f, 280.0f};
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

StageHint& StageScreen::Hint(Scene& scene, GameObject& canvas, glm::vec2 anchor, StageHint::Gesture gesture, const std::string& caption) {
    // A circle reaches as far down as up: the group is taller, so that the hand circles clear of
    // the caption.
    const float circle = gesture == StageHint::Gesture::Circle ? StageHint::kReach : 0.0f;
    RectTransform& groupRect = CreateUiObject(scene, "Hint", &canvas);
    groupRect.Set(anchor, anchor, glm::vec2(0.5f), kHintSize + glm::vec2(0.0f, 2.0f * circle), glm::vec2(0.0f));
    GameObject& group = groupRect.GetObject();
    // The caption along the bottom, over a soft copy a little lower that reads on any ground.
    for (int pass = 0; pass < 2; ++pass) {
        RectTransform& rect = CreateUiObject(scene, pass == 0 ? "Hint caption shadow" : "Hint caption", &group);
        const glm::vec2 nudge = pass == 0 ? glm::vec2(kCaptionSize * 0.04f, -kCaptionSize * 0.06f) : glm::vec2(0.0f);
        rect.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {kHintSize.x, 80.0f}, nudge);
        Text& text = rect.GetObject().AddComponent<Text>();
        text.SetText(caption);
        text.SetFontSize(kCaptionSize);
        text.SetFontStyle(FontStyle::Bold);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor(pass == 0 ? kCaptionShadow : Color(1.0f));
        text.raycastTarget = false;
    }
    // A drag sways along a track; a joystick's circle needs none.
    if (gesture == StageHint::Gesture::Sway) {
        Picture(scene, group, "Hint track", {0.5f, 1.0f}, {kHintSize.x * 0.8f, 14.0f}, {0.0f, -40.0f}, kTrack, false);
    }
    // The hand: its fingertip up, the palm below it; a dark copy behind each part for an outline.
    RectTransform& handRect = CreateUiObject(scene, "Hint hand", &group);
    handRect.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {120.0f, 160.0f}, {0.0f, -30.0f - circle});
    GameObject& hand = handRect.GetObject();
    for (int pass = 0; pass < 2; ++pass) {
        for (const HintHandPart& s : kHintHandParts) {
            const float grow = pass == 0 ? kHintHandOutline : 0.0f;
            RectTransform& rect = CreateUiObject(scene, std::string("Hint ") + s.name + (pass == 0 ? " outline" : ""), &hand);
            rect.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, s.size + glm::vec2(grow), s.at + glm::vec2(0.0f, grow * 0.5f));
            rect.GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, s.degrees});
            Image& part = rect.GetObject().AddComponent<Image>();
            part.sprite = Sprite::RoundedRect((s.size.x + grow) * 0.5f);
            part.SetColor(pass == 0 ? kHandOutline : kHand);
            part.raycastTarget = false;
        }
    }
    // A ring where the fingertip presses.
    Image& press = Picture(scene, hand, "Hint press", {0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, 22.0f}, kPress, false);
    press.sprite = Sprite::Ring(0.25f);
    group.AddComponent<DisableOnLevelEnd>();
    group.AddComponent<DisableOnPrepareLevel>();
    StageHint& hint = hand.AddComponent<StageHint>();
    hint.gesture = gesture;
    hint.group = group;
    return hint;
}

}  // namespace pindrow
