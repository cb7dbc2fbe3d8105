// SnakeParts: lays a chain of body parts out in a line from firstPart toward targetPart and eases
// every part into its slot each frame, each facing the part before it, so the chain lags and
// swings behind moving anchors. A press of the pointer sends the last part back to firstPart.
// Leans on the scene core, the input snapshot and GameManager::OnPrepareLevel.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class SnakeParts : public Behaviour<SnakeParts> {
public:
    // The far anchor: the chain points from firstPart toward it.
    Ref<GameObject> targetPart;
    // The near anchor: part 0 sits on it.
    Ref<GameObject> firstPart;
    // Spacing factor: each slot is the previous part's position + minDistance × direction; at 1
    // the chain spans exactly from firstPart to targetPart.
    float minDistance = 1.0f;
    // The chain, part 0 first.
    std::vector<Ref<GameObject>> _allBodyParts;
    // Easing rate of the parts toward their slots, per second of physics step.
    float followSpeed = 1.0f;
    // The parent of the chain, kept active.
    Ref<GameObject> allParts;
    // Easing rate of the last part of a chain of three or more parts; 0 (the default) lets it ease
    // at followSpeed like the others. A different rate gives the chain a heavier (lower) or
    // lighter (higher) tip: a hose nozzle that trails, a chain end that whips.
    float lastBoneSpeed = 0.0f;

    // Resets the chain (the last part to firstPart).
    void OnCreate() override;
    // Listens to GameManager::OnPrepareLevel while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The press, then the layout of the chain.
    void OnFrame() override;

    // The step between neighbouring slots of the last layout.
    glm::vec3 Direction() const { return direction; }
    // The number of parts minus one (the last part's index); -1 for an empty chain.
    int32_t Amount() const { return amount; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(targetPart);
        visitor(firstPart);
        visitor(_allBodyParts);
        visitor(allParts);
    }

private:
    // The reset of a level preparation: the reset of creation, and allParts switched on.
    void Prepare();
    void Reset();
    // Moves the last part to firstPart.
    void SendLastPartHome();
    // Eases part `index` toward the slot after its predecessor and turns it to face it. With
    // `ownRate` set, the last part of a chain of more than two eases at lastBoneSpeed.
    void PositionPart(int32_t index, bool ownRate);

    glm::vec3 direction{0.0f};
    int32_t amount = -1;
};

}  // namespace pindrow
