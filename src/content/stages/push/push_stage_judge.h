// PushStageJudge: decides a push stage. A crate that comes to rest with its centre within the
// pad's reach is placed: it is pinned there, pays coins and points with a rising text and a haptic
// tick. Once every crate is placed the trophy flies to the pusher (MoveToTarget) and the goal's
// win animation ends the level as won (Meta); the stage clock running out loses it. Leans on
// GameManager, Meta, MoveToTarget, ScoreCounter, RisingScoresPool and the haptics service.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "ending/meta.h"
#include "ending/move_to_target.h"
#include "platform/core/behaviour.h"
#include "platform/joystick/joystick.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {

class PushStageJudge : public Behaviour<PushStageJudge> {
public:
    std::vector<Ref<Rigidbody>> crates;
    // The pads' centres (x, z in stage space), one for each crate.
    std::vector<glm::vec2> pads;
    float padReach = 0.5f;
    Ref<GameObject> pusher;
    Ref<Joystick> joystick;
    Ref<Meta> goal;
    Ref<MoveToTarget> trophy;
    float clockSeconds = 45.0f;
    int32_t coinsPerCrate = 5;
    int32_t pointsPerCrate = 25;

    PushStageJudge() = default;
    // A copy keeps the setup, none of the play state.
    PushStageJudge(const PushStageJudge& other);

    void OnStart() override;
    void OnFrame() override;

    int RemainingCrates() const;
    bool Placed(std::size_t i) const { return i < placed.size() && placed[i]; }
    double Elapsed() const { return elapsed; }
    bool Decided() const { return decided; }
    // Stage-space x, z of a world point.
    glm::vec2 Local(glm::vec3 world) const;

    void VisitRefs(RefVisitor& visitor) override;

private:
    void Place(std::size_t i);

    std::vector<uint8_t> placed;
    double elapsed = 0.0;
    bool decided = false;
};

}  // namespace pindrow
