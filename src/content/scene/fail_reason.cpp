// Why the level was lost.
#include "content/scene/fail_reason.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace pindrow {

LossCause FailReason::Cause(float fill, float winLine, std::optional<float> distanceToEnd, float endReach, bool cannonStage) {
    if (cannonStage) return LossCause::Volleys;
    // A look good enough cannot lose at the end: something else stopped the runner.
    if (fill > winLine) return LossCause::Obstacle;
    return !distanceToEnd || *distanceToEnd <= endReach ? LossCause::Look : LossCause::Obstacle;
}

void FailReason::OnEnable() {
    Text* text = label.Get();
    const CharacterManager* manager = characters.Get();
    if (!text || !manager) return;
    const CannonStageView* stage = cannon.Get();
    const bool cannonStage = stage && stage->Judge();
    if (const StageHud* hud = stages.Get(); hud && hud->Goal() && !cannonStage) {
        text->SetText(hud->Goal()->caption + " to win");
        return;
    }
    // How far the level's end lies ahead of the runner along the track (negative once passed),
    // the nearest of the finish line and any level-end arch. The track runs along +z, as the
    // progress bar measures it.
    std::optional<float> distance;
    if (const GameObject* r = runner.Get()) {
        const float at = r->GetTransform().Position().z;
        auto consider = [&](const GameObject& end) {
            const float d = end.GetTransform().Position().z - at;
            if (!distance || d < *distance) distance = d;
        };
        if (const GameObject* goal = GetScene().FindWithTag("Meta")) consider(*goal);
        for (const auto& object : GetScene().Objects()) {
            const GameObject* o = object.get();
            if (o && o->ActiveInHierarchy() && manager->levelEndLayer.Contains(o->Layer()) && o->GetComponent<Collider>()) consider(*o);
        }
    }
    switch (Cause(manager->Fill(), winLine, distance, endReach, cannonStage)) {
        case LossCause::Look: text->SetText(lookText); break;
        case LossCause::Obstacle: text->SetText(obstacleText); break;
        case LossCause::Volleys: text->SetText(volleysText); break;
    }
}

}  // namespace pindrow
