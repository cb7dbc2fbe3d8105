// Why the level was lost.
#include "content/scene/fail_reason.h"

#include <glm/glm.hpp>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace pindrow {

namespace {

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

}  // namespace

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
    // The level's end nearest the runner: the finish line, or a level-end arch.
    std::optional<float> distance;
    if (const GameObject* r = runner.Get()) {
        const glm::vec3 at = r->GetTransform().Position();
        auto consider = [&](const GameObject& end) {
            const float d = GroundDistance(end.GetTransform().Position(), at);
            if (!distance || d < *distance) distance = d;
        };
        if (const GameObject* goal = GetScene().FindWithTag("Meta")) consider(*goal);
        for (const Collider* c : GetScene().FindObjectsOfType<Collider>()) {
            if (manager->levelEndLayer.Contains(c->GetObject().Layer())) consider(c->GetObject());
        }
    }
    switch (Cause(manager->Fill(), winLine, distance, endReach, cannonStage)) {
        case LossCause::Look: text->SetText(lookText); break;
        case LossCause::Obstacle: text->SetText(obstacleText); break;
        case LossCause::Volleys: text->SetText(volleysText); break;
    }
}

}  // namespace pindrow
