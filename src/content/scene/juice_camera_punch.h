// JuiceCameraPunch: a short punch of the camera's view each time a run-out step pays (the payout
// label takes a new figure): the field of view narrows at once and eases back, on real time.
// Only writes the camera while a punch runs and ends it on the field of view it found.
// Leans on the camera and the payout label.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace pindrow {

class JuiceCameraPunch : public Behaviour<JuiceCameraPunch> {
public:
    Ref<Camera> camera;
    // The game manager's payout label (levelEndingCoins).
    Ref<Text> payoutLabel;
    // Degrees of view taken away at the punch's height, and its length in seconds.
    float degrees = 5.0f;
    float duration = 0.28f;

    // The punch's strength at `t` (0..1 of its length): rises fast to 1, falls back to 0.
    static float Strength(float t);

    // Starts a punch (a punch under way starts over from its own rest).
    void Punch();
    bool Punching() const { return punching; }

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(camera);
        visitor(payoutLabel);
    }

private:
    void End();
    std::string lastPayout;
    bool punching = false;
    float restFov = 60.0f;
    float clock = 0.0f;
};

}  // namespace pindrow
