// The gesture hint.
#include "content/scene/drag_hint.h"

#include <cmath>

#include "content/stages/common/hint_hand.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

// Assembles the hint from UI shapes and slides its hand sideways along a sine wave. The component
// sits on the root while only the inner group is switched on or off, so hiding the shapes does not
// disable the component that decides whether to show them. Enabling restarts the motion and makes
// that decision; each frame then moves the hand.
DragHint& DragHint::Build(UiKit& ui, GameObject& parent, UiPlace place, const std::string& caption) {
    const PageStyle& p = ui.Style();
    GameObject& root = ui.Group(parent, "Drag hint", place);
    GameObject& group = ui.Group(root, "Drag hint shapes", UiPlace::Fill());
    // The track the finger follows, then the caption under it.
    ui.Panel(group, "Drag hint track", UiPlace::At({0.5f, 1.0f}, {place.size.x * 0.8f, 14.0f}, {0.0f, -40.0f}),
             Color(1.0f, 1.0f, 1.0f, 0.45f), Sprite::RoundedRect(7.0f));
    ui.Label(group, "Drag hint caption", UiPlace::At({0.5f, 0.0f}, {place.size.x, 80.0f}), caption, p.labelSize * 0.9f, FontStyle::Bold,
             p.text, true);
    // The hand: its fingertip on the track, the palm below it; a dark copy behind for an outline.
    GameObject& hand = ui.Group(group, "Hand", UiPlace::At({0.5f, 1.0f}, {120.0f, 160.0f}, {0.0f, -30.0f}));
    const Color outline = p.textShadow * glm::vec4(1.0f, 1.0f, 1.0f, 1.4f);
    const Color skin(1.0f, 0.95f, 0.9f, 1.0f);
    // All outlines are made before any skin, so one part's outline does not cover its neighbour.
    // With a grow of 6, an unrotated part is 6 wider and taller and its top edge sits 3 higher,
    // leaving a margin of 3 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (const HintHandPart& s : kHintHandParts) {
            const float grow = pass == 0 ? kHintHandOutline : 0.0f;
            UiPlace at = UiPlace::At({0.5f, 1.0f}, s.size + glm::vec2(grow), s.at + glm::vec2(0.0f, grow * 0.5f));
            at.pivot = {0.5f, 1.0f};
            Image& part = ui.Panel(hand, std::string(s.name) + (pass == 0 ? " outline" : ""), at, pass == 0 ? outline : skin,
                                   Sprite::RoundedRect((s.size.x + grow) * 0.5f));
            part.GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, s.degrees});
        }
    }
    // A ring where the fingertip presses.
    ui.Panel(hand, "Press", UiPlace::At({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, 22.0f}), p.accent * glm::vec4(1.0f, 1.0f, 1.0f, 0.8f),
             Sprite::Ring(0.25f));
    DragHint& hint = root.AddComponent<DragHint>();
    hint.hand = hand;
    hint.shown = group;
    return hint;
}

// The negated test also rejects a NaN period. With a period of 2 and a sweep of 100, 0.5 seconds
// gives phase 0.25 and offset 100, and 1.5 seconds gives -100.
float DragHint::HandOffset(float seconds) const {
    if (!(period > 0.0f) || !std::isfinite(seconds)) return 0.0f;
    const float phase = std::fmod(seconds, period) / period;
    return sweep * std::sin(phase * 6.2831853f);
}

void DragHint::OnEnable() {
    clock = 0.0f;
    const Player* p = player.Get();
    // With untilLevel at 3, level 3 still shows the hint and level 4 does not; zero or less sets
    // no limit. The choice holds until the next enable.
    const bool up = !p || untilLevel <= 0 || p->level <= untilLevel;
    if (GameObject* g = shown.Get(); g && g->ActiveSelf() != up) g->SetActive(up);
}

void DragHint::OnFrame() {
    clock += Time().unscaledFrameTime;
    // Wrapping keeps the float clock small enough to stay precise, and dropping whole periods
    // leaves the phase unchanged, so the hand does not jump.
    if (clock > period * 1000.0f) clock = std::fmod(clock, period);
    GameObject* h = hand.Get();
    if (!h) return;
    if (RectTransform* rect = h->GetComponent<RectTransform>()) {
        const glm::vec2 at = rect->AnchoredPosition();
        // Only x moves; y keeps the height given in Build.
        rect->SetAnchoredPosition({HandOffset(clock), at.y});
    }
}

}  // namespace pindrow
