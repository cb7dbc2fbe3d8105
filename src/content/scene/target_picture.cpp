// The target look as a figure of rounded shapes, laid out anew whenever the look changes.
#include "content/scene/target_picture.h"

#include "character/character_manager.h"
#include "content/scene/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

namespace {

// The figure's proportions, in figure units (the picture frame is about 290 × 330).
constexpr float kLegHeight = 88.0f;
constexpr float kTorsoHeight = 80.0f;
constexpr float kHeadSize = 62.0f;

Color Darker(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// What the figure depends on besides the hair colour, as one number.
int LookKey(const CharacterStats& t) {
    return (t.man ? 1 : 0) | (t.muscle ? 2 : 0) | (t.saya ? 4 : 0) | (t.heels ? 8 : 0) | (static_cast<int>(t.hairType) << 4);
}

}  // namespace

TargetPicture& TargetPicture::Build(UiKit& ui, GameObject& frame) {
    TargetPicture& picture = frame.AddComponent<TargetPicture>();
    // Every part anchored at the frame's bottom centre; Refresh moves and sizes them.
    for (int i = 0; i < kPartCount; ++i) {
        picture.parts[static_cast<std::size_t>(i)] =
            ui.Panel(frame, "Target part", UiPlace::At({0.5f, 0.0f}, glm::vec2(10.0f)), Color(1.0f), Sprite::RoundedRect(4.0f));
        picture.parts[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->SetPivot(glm::vec2(0.5f));
    }
    return picture;
}

std::array<TargetPicture::Shape, TargetPicture::kPartCount> TargetPicture::Layout(const CharacterStats& look) const {
    std::array<Shape, kPartCount> s{};
    Color hair = look.CachedHairColor();
    hair.a = 1.0f;
    const Color shirt = look.man ? colours.manShirt : colours.womanShirt;
    const float feet = 16.0f;
    const float hips = feet + kLegHeight;

    // Shoulders: the man broader, muscles broader still; the woman's torso narrows at the waist.
    const float torsoWidth = (look.man ? 66.0f : 54.0f) + (look.muscle ? 26.0f : 0.0f);
    const float armWidth = look.muscle ? 26.0f : 16.0f;
    const float legWidth = look.saya ? 17.0f : (look.man ? 26.0f : 23.0f);
    const float legGap = look.saya ? 11.0f : 14.0f;
    const float headY = hips + kTorsoHeight + kHeadSize * 0.5f + 2.0f;

    s[Torso] = {true, {0.0f, hips + kTorsoHeight * 0.5f}, {torsoWidth, kTorsoHeight}, look.man ? 14.0f : 26.0f, 0.0f, shirt};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        s[side == 0 ? LeftArm : RightArm] = {true,
                                              {sign * (torsoWidth * 0.5f + armWidth * 0.5f + 2.0f), hips + kTorsoHeight - 36.0f},
                                              {armWidth, 72.0f},
                                              armWidth * 0.5f,
                                              sign * 6.0f,
                                              colours.skin};
        // Trousers in denim; under a skirt, bare legs.
        s[side == 0 ? LeftLeg : RightLeg] = {true,
                                              {sign * legGap, feet + kLegHeight * 0.5f + 4.0f},
                                              {legWidth, kLegHeight + 8.0f},
                                              legWidth * 0.4f,
                                              0.0f,
                                              look.saya ? colours.skin : colours.trousers};
        const float footX = sign * (legGap + 4.0f);
        if (look.heels) {
            s[side == 0 ? LeftShoe : RightShoe] = {true, {footX, feet + 2.0f}, {30.0f, 14.0f}, 7.0f, sign * -12.0f, colours.heelShoe};
            s[side == 0 ? LeftHeel : RightHeel] = {true, {footX + sign * 11.0f, feet - 8.0f}, {6.0f, 18.0f}, 3.0f, 0.0f, colours.heelShoe};
        } else {
            s[side == 0 ? LeftShoe : RightShoe] = {true, {footX, feet - 2.0f}, {36.0f, 20.0f}, 8.0f, 0.0f, colours.sneakerSole};
        }
    }
    if (look.saya) {
        s[SkirtTop] = {true, {0.0f, hips + 6.0f}, {torsoWidth + 4.0f, 24.0f}, 10.0f, 0.0f, colours.skirt};
        s[SkirtHem] = {true, {0.0f, hips - 14.0f}, {torsoWidth + 34.0f, 28.0f}, 12.0f, 0.0f, colours.skirt};
    }

    s[Head] = {true, {0.0f, headY}, {kHeadSize, look.man ? kHeadSize : kHeadSize * 1.02f}, kHeadSize * 0.5f, 0.0f, colours.skin};
    s[Head].radius = look.man ? kHeadSize * 0.4f : kHeadSize * 0.5f;
    const float crown = headY + kHeadSize * 0.5f;
    switch (look.hairType) {
        case HairType::LongHair:
            // Falls behind the head to below the shoulders.
            s[HairBack] = {true, {0.0f, headY - 34.0f}, {kHeadSize + 16.0f, 118.0f}, 30.0f, 0.0f, hair};
            s[HairCap] = {true, {0.0f, crown - 12.0f}, {kHeadSize + 10.0f, 34.0f}, 17.0f, 0.0f, hair};
            break;
        case HairType::ShortHair:
            s[HairCap] = {true, {0.0f, crown - 10.0f}, {kHeadSize + 6.0f, 30.0f}, 15.0f, 0.0f, hair};
            break;
        case HairType::LesbianHair:
            // Shaved sides, a short top and a long fringe swept to one side.
            s[ShavedSides] = {true, {0.0f, crown - 16.0f}, {kHeadSize + 4.0f, 18.0f}, 9.0f, 0.0f, Darker(hair, 0.55f)};
            s[HairCap] = {true, {6.0f, crown - 6.0f}, {kHeadSize - 10.0f, 24.0f}, 12.0f, 0.0f, hair};
            s[Fringe] = {true, {-12.0f, crown - 18.0f}, {kHeadSize * 0.8f, 16.0f}, 8.0f, -24.0f, hair};
            break;
    }

    // The face, in the models' colours: eyes a little below the head's middle, level brows above
    // them (the woman's thinner, higher and lifted toward the nose, so the face reads friendly
    // rather than cross at this size), the mouth below; the woman has a lash flicked up and out at
    // each eye and fuller lips in her mouth colour.
    const float eyeY = headY - 3.0f;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const float x = sign * 12.0f;
        s[side == 0 ? LeftEye : RightEye] = {true, {x, eyeY}, look.man ? glm::vec2(8.0f, 10.0f) : glm::vec2(9.0f, 11.0f), 4.0f, 0.0f,
                                             colours.eyes};
        s[side == 0 ? LeftBrow : RightBrow] = {true,
                                               {x, eyeY + (look.man ? 12.0f : 14.0f)},
                                               look.man ? glm::vec2(16.0f, 4.5f) : glm::vec2(15.0f, 3.0f),
                                               look.man ? 2.2f : 1.5f,
                                               look.man ? 0.0f : sign * -8.0f,
                                               colours.brows};
        if (!look.man) {
            s[side == 0 ? LeftLash : RightLash] = {true, {x + sign * 5.5f, eyeY + 5.0f}, {7.0f, 2.6f}, 1.3f, sign * 35.0f, colours.eyes};
        }
    }
    s[Mouth] = look.man ? Shape{true, {0.0f, headY - 16.0f}, {20.0f, 4.5f}, 2.2f, 0.0f, colours.manMouth}
                        : Shape{true, {0.0f, headY - 16.0f}, {16.0f, 6.5f}, 3.2f, 0.0f, colours.womanMouth};
    return s;
}

void TargetPicture::OnEnable() { Refresh(); }

void TargetPicture::OnFrame() {
    CharacterManager* manager = CharacterManager::Instance.Get();
    if (!manager || !manager->targetStats) return;
    const CharacterStats& t = *manager->targetStats;
    if (manager->targetStats.get() != shown || LookKey(t) != shownKey || t.CachedHairColor() != shownHair) Refresh();
}

void TargetPicture::Refresh() {
    CharacterManager* manager = CharacterManager::Instance.Get();
    if (!manager || !manager->targetStats) return;
    CharacterStats& target = *manager->targetStats;
    target.HairColor();  // brings the cached colour up to date with the hair material
    shown = &target;
    shownKey = LookKey(target);
    shownHair = target.CachedHairColor();
    const auto shapes = Layout(target);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Image* image = parts[i].Get();
        if (!image) continue;
        const Shape& shape = shapes[i];
        GameObject& object = image->GetObject();
        if (object.ActiveSelf() != shape.shown) object.SetActive(shape.shown);
        if (!shape.shown) continue;
        RectTransform* rect = object.GetComponent<RectTransform>();
        rect->SetAnchoredPosition(shape.centre);
        rect->SetSizeDelta(shape.size);
        object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, shape.degrees});
        image->sprite = Sprite::RoundedRect(shape.radius);
        image->SetColor(shape.color);
    }
}

}  // namespace pindrow
