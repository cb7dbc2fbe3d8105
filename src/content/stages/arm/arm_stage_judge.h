// ArmStageJudge: plays and decides an arm stage. While the level is played it releases each fruit
// at its time and lets it fall; a fruit that reaches the paddle's top within its reach is caught
// (coins, points, a rising text and a haptic tick), one that falls past it is missed. The stage is
// won once `need` fruit are caught, and lost when too few are left to get there or the stage clock
// runs out. It ends the level through the game manager. Leans on GameManager, ScoreCounter,
// RisingScoresPool and the haptics service.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class ArmStageJudge : public Behaviour<ArmStageJudge> {
public:
    // Seconds a missed fruit keeps falling in sight before it is hidden.
    static constexpr float kMissDrop = 1.5f;

    // The paddle (its world x is read), and the fruit with their release times and x (stage space).
    Ref<GameObject> arm;
    std::vector<Ref<GameObject>> fruit;
    std::vector<float> times;
    std::vector<float> xs;
    float armHalfWidth = 1.2f;
    float catchHeight = 0.9f;
    float dropHeight = 9.0f;
    float fallSpeed = 4.0f;
    float fruitRadius = 0.45f;
    int32_t need = 3;
    float clockSeconds = 30.0f;
    int32_t coinsPerCatch = 3;
    int32_t pointsPerCatch = 10;

    ArmStageJudge() = default;
    // A copy keeps the setup, none of the play state.
    ArmStageJudge(const ArmStageJudge& other);

    void OnStart() override;
    void OnFrame() override;

    int32_t Caught() const { return caught; }
    int32_t Missed() const { return missed; }
    double Elapsed() const { return elapsed; }
    bool Decided() const { return decided; }
    // The paddle's x in stage space.
    float ArmX() const;
    // Stage-space x of the fruit to go for: the lowest one falling, else the next one due; false
    // when none is left.
    bool NextX(float& x) const;

    void VisitRefs(RefVisitor& visitor) override;

private:
    enum class Fruit : uint8_t { Waiting, Falling, Caught, Missed };
    void Finish(bool win);
    void Catch(std::size_t i);

    std::vector<Fruit> state;
    std::vector<float> heights;
    int32_t caught = 0;
    int32_t missed = 0;
    double elapsed = 0.0;
    bool decided = false;
};

}  // namespace pindrow
