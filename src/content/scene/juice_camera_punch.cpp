// JuiceCameraPunch: the payout watch and the view punch.
#include "content/scene/juice_camera_punch.h"

#include <algorithm>

#include "platform/core/frame_time.h"

namespace pindrow {

namespace {
// Share of the punch spent narrowing; the rest eases back.
constexpr float kAttack = 0.15f;
// Room for any payout figure, so following the label never allocates during play.
constexpr std::size_t kPayoutRoom = 64;
}  // namespace

float JuiceCameraPunch::Strength(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    if (t < kAttack) return t / kAttack;
    const float u = (1.0f - t) / (1.0f - kAttack);
    return u * u;
}

void JuiceCameraPunch::OnCreate() { lastPayout.reserve(kPayoutRoom); }

void JuiceCameraPunch::OnDisable() { End(); }

void JuiceCameraPunch::End() {
    if (punching) {
        if (Camera* c = camera.Get()) c->fieldOfView = restFov;
    }
    punching = false;
}

void JuiceCameraPunch::Punch() {
    Camera* c = camera.Get();
    if (!c) return;
    if (!punching) restFov = c->fieldOfView;
    punching = true;
    clock = 0.0f;
}

void JuiceCameraPunch::OnFrame() {
    if (const Text* label = payoutLabel.Get(); label && label->GetText() != lastPayout) {
        lastPayout = label->GetText();
        if (!lastPayout.empty()) Punch();
    }
    if (!punching) return;
    Camera* c = camera.Get();
    if (!c) {
        punching = false;
        return;
    }
    clock += std::min(Time().unscaledFrameTime, 0.1f);
    const float t = duration > 0.0f ? clock / duration : 1.0f;
    if (t >= 1.0f) {
        End();
        return;
    }
    c->fieldOfView = restFov - degrees * Strength(t);
}

}  // namespace pindrow
