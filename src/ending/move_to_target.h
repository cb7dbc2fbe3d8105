// MoveToTarget: once MoveObject is called, eases its object toward `target` every frame and hides
// it (and every object of disableOnReach) on arrival. Leans on the scene core only.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class MoveToTarget : public Behaviour<MoveToTarget> {
public:
    // Where to fly (its world position).
    Ref<GameObject> target;
    // False until MoveObject; stays set after arrival.
    bool move = false;
    // Approach rate per second.
    float speed = 0.0f;
    // Hidden when the target is reached.
    std::vector<Ref<GameObject>> disableOnReach;

    // Sets move. Called by level content.
    void MoveObject() { move = true; }
    // While move is set: eases toward target by frame time × speed (clamped to 1) and, within
    // 0.001 squared distance, hides disableOnReach and then this object.
    void OnFrame() override;

    void VisitRefs(RefVisitor& visitor) override {
        visitor(target);
        visitor(disableOnReach);
    }
};

}  // namespace pindrow
