// AnimateToCorner: one reward diamond of the win page. When shown it waits half a real second,
// bursts out to a random point, waits again, then flies into `meter` (the coin counter) and pays
// one coin on arrival or when its flight time runs out; the last diamond of a burst to land has
// the coins saved. Leans on routines and GameManager.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace pindrow {

class AnimateToCorner : public Behaviour<AnimateToCorner> {
public:
    // Frames of the scatter and the most frames of the flight.
    static constexpr int kScatterFrames = 25;
    static constexpr int kFlightFrames = 200;

    // The target in the corner, normally the coin counter.
    Ref<GameObject> meter;
    // The waits of the routine: to the end of the frame, and half a second of real time.
    EndOfFrame waitFrame{};
    RealSeconds waitHalfSec{0.5f};

    // Starts over from scale 0 at the centre and starts DiamondAnimation.
    void OnEnable() override;
    // The diamond is no longer on its way (landed, or hidden by other means).
    void OnDisable() override;
    // Diamonds shown and not yet landed or hidden. When the last one of a win lands, the game
    // manager saves the coins they paid (one save for the whole burst).
    static int Flying() { return flying; }
    // The diamond's life: wait, scatter 25 frames, wait, fly at most 200 frames, hide and pay
    // one GameManager::OnCoinCollect(1). Hiding the diamond by other means ends it unpaid.
    // Without a meter the flight is skipped and nothing is paid.
    Routine DiamondAnimation();

    // The scatter target, the flight speed and the frame counter of the current phase.
    glm::vec2 RandPos() const { return randPos; }
    int32_t Speed() const { return speed; }
    int32_t Frame() const { return i; }

    void VisitRefs(RefVisitor& visitor) override { visitor(meter); }

private:
    // Hides the diamond and pays its coin.
    void Arrive();

    glm::vec2 randPos{0.0f};
    int32_t speed = 0;
    int32_t i = 0;

    static inline int flying = 0;
};

}  // namespace pindrow
