// CannonStageJudge: decides a cannon stage. Every target that drops below the platform's top pays
// coins once, with a rising text and a haptic tick; the stage is won when every target is down,
// and lost when the volleys are spent (the last turn over and the targets settled) or the stage
// clock runs out. It ends the level through the game manager. Leans on GameManager, Shooting,
// RisingScoresPool and the haptics service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "shooting/shooting.h"

namespace pindrow {

class CannonStageJudge : public Behaviour<CannonStageJudge> {
public:
    // Seconds after the last turn for knocked targets to finish falling before the stage is lost.
    static constexpr float kSettleSeconds = 1.5f;

    // The targets; one whose centre drops below downHeight (a height in the judge's own space:
    // the stage's, wherever the stage stands) is down.
    std::vector<Ref<Rigidbody>> targets;
    float downHeight = 0.0f;
    Ref<Shooting> cannon;
    int32_t volleys = 4;
    float clockSeconds = 40.0f;
    int32_t coinsPerTarget = 5;
    // Shows the volleys left ("3 shots"), when set.
    Ref<Text> volleyText;

    CannonStageJudge() = default;
    // A copy keeps the setup, none of the play state.
    CannonStageJudge(const CannonStageJudge& other);

    void OnStart() override;
    // Listens to GameManager::OnNextLevel while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // While the level is played: counts volleys, pays and judges (see the class comment).
    void OnFrame() override;

    // Targets still up, volleys fired, scaled seconds played, and whether the judge has decided.
    int RemainingTargets() const;
    // Appends the world centres of the targets still up to `out`.
    void RemainingTargetPositions(std::vector<glm::vec3>& out) const;
    int32_t VolleysFired() const { return volleysFired; }
    int32_t VolleysLeft() const { return volleys > volleysFired ? volleys - volleysFired : 0; }
    double Elapsed() const { return elapsed; }
    bool Decided() const { return decided; }
    // False while the finger that started the stage (the tap to play) is still down: its lift
    // does not fire, the cannon holds until it is up. A press made after the start aims at once.
    bool Armed() const { return armed; }
    // Writes the volleys left into volleyText when they changed since it last wrote them.
    void ShowVolleys();

    void VisitRefs(RefVisitor& visitor) override;

private:
    void Finish(bool win);
    // The level starts: a finger down now is the one that started it.
    void LevelStarted();

    std::vector<uint8_t> down;
    int32_t volleysFired = 0;
    int32_t shownVolleys = -1;
    bool wasShot = false;
    double elapsed = 0.0;
    double settled = 0.0;
    bool decided = false;
    bool armed = true;
    std::string label;
};

}  // namespace pindrow
