// DragHint: a first-time gesture hint — a hand drawn from UI shapes that drags from side to side
// over a caption ("Drag to steer"), looping until the hint is hidden. Every stage kind's
// first-time hint uses it, so they all look alike:
//
//     DragHint& hint = DragHint::Build(ui, parent, UiPlace::At({0.5f, 0.0f}, {700.0f, 240.0f}, {0.0f, 230.0f}), "Drag to aim");
//     hint.player = player;      // optional: with a player, shown only while
//     hint.untilLevel = 1;       //   player->level <= untilLevel
//     hint.sweep = 220.0f;       // how far the hand travels to each side, reference pixels
//
// The hint shows whenever its parent does (a page, the tap-to-play surface); it never takes a tap.
// Leans on UiKit and Player.
#pragma once

#include <cstdint>
#include <string>

#include "content/scene/ui_kit.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "progress/player.h"

namespace pindrow {

class DragHint : public Behaviour<DragHint> {
public:
    // The hand, moved by the hint, and the group it hides for a later level.
    Ref<GameObject> hand;
    Ref<GameObject> shown;
    Ref<Player> player;
    int32_t untilLevel = 0;
    float sweep = 220.0f;
    // Seconds for one sweep there and back.
    float period = 1.6f;

    // The hint's group under `parent` at `place`: the caption along its bottom, the hand above.
    static DragHint& Build(UiKit& ui, GameObject& parent, UiPlace place, const std::string& caption);

    // The hand's offset from the centre after `seconds`, in reference pixels: eases out to each
    // side and back, one full sweep each `period`.
    float HandOffset(float seconds) const;

    // Shows the hint (or hides it past untilLevel) and starts the hand at the centre.
    void OnEnable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(hand);
        visitor(shown);
        visitor(player);
    }

private:
    float clock = 0.0f;
};

}  // namespace pindrow
