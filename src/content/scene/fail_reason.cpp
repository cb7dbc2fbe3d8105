// Why the level was lost.
#include "content/scene/fail_reason.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace pindrow {

LossCause FailReason::Cause(float fill, float winLine, float runnerZ, std::optional<float> archZ, float archReach) {
    if (!archZ) return LossCause::Volleys;
    // A look good enough cannot lose at the arch: something else stopped the runner.
    if (fill > winLine) return LossCause::Obstacle;
    return runnerZ >= *archZ - archReach ? LossCause::Look : LossCause::Obstacle;
}

void FailReason::OnEnable() {
    Text* text = label.Get();
    const CharacterManager* manager = characters.Get();
    if (!text || !manager) return;
    const float runnerZ = runner ? runner->GetTransform().Position().z : 0.0f;
    // The arch the runner was heading for: the nearest one not yet well behind it.
    std::optional<float> archZ;
    for (const Collider* c : GetScene().FindObjectsOfType<Collider>()) {
        const GameObject& o = c->GetObject();
        if (!manager->levelEndLayer.Contains(o.Layer())) continue;
        const float z = o.GetTransform().Position().z;
        if (z < runnerZ - archReach * 4.0f) continue;
        if (!archZ || std::abs(z - runnerZ) < std::abs(*archZ - runnerZ)) archZ = z;
    }
    switch (Cause(manager->Fill(), winLine, runnerZ, archZ, archReach)) {
        case LossCause::Look: text->SetText(lookText); break;
        case LossCause::Obstacle: text->SetText(obstacleText); break;
        case LossCause::Volleys: text->SetText(volleysText); break;
    }
}

}  // namespace pindrow
