// ArmStageJudge: the fall, the catch and the stage's end.
#include "content/stages/arm/arm_stage_judge.h"

#include <cmath>

#include "content/stages/common/stage_goal.h"
#include "ending/rising_scores_pool.h"
#include "ending/score_counter.h"
#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"

namespace pindrow {

// Plays the stage by arithmetic, without physics: each fruit has a state and a height, which go
// from waiting to falling and then to caught or missed. OnStart() sizes those lists and must run
// before OnFrame(), which would otherwise find no fruit left and call a loss. Each frame advances
// the clock, moves the fruit, tests them against the paddle in stage space and then decides the
// level once. The copy lists its fields by hand, so a new setup field has to be added here too.
ArmStageJudge::ArmStageJudge(const ArmStageJudge& other)
    : Behaviour(other),
      arm(other.arm),
      fruit(other.fruit),
      times(other.times),
      xs(other.xs),
      armHalfWidth(other.armHalfWidth),
      catchHeight(other.catchHeight),
      dropHeight(other.dropHeight),
      fallSpeed(other.fallSpeed),
      fruitRadius(other.fruitRadius),
      need(other.need),
      clockSeconds(other.clockSeconds),
      coinsPerCatch(other.coinsPerCatch),
      pointsPerCatch(other.pointsPerCatch) {}

void ArmStageJudge::OnStart() {
    // Lists of unequal length count only as far as all of them reach.
    std::size_t n = fruit.size();
    // With 5 fruit, 4 times and 5 x values, n is 4. The loops run over the state list, so the
    // surplus entries are never read.
    n = std::min(n, std::min(times.size(), xs.size()));
    fruit.resize(n);
    state.assign(n, Fruit::Waiting);
    heights.assign(n, dropHeight);
    for (const Ref<GameObject>& f : fruit) {
        if (GameObject* o = f.Get()) o->SetActive(false);
    }
}

float ArmStageJudge::ArmX() const {
    const GameObject* paddle = arm.Get();
    if (!paddle) return 0.0f;
    // The drop positions are in stage space, so the paddle's world position is brought there
    // before the two are compared.
    return GetTransform().InverseTransformPoint(paddle->GetTransform().Position()).x;
}

bool ArmStageJudge::NextX(float& x) const {
    int best = -1;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // On equal heights the earlier fruit stays chosen, as the comparison is strict.
        if (state[i] == Fruit::Falling && (best < 0 || heights[i] < heights[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
    }
    // A waiting fruit is considered only when none is falling, however soon it is due.
    if (best < 0) {
        for (std::size_t i = 0; i < state.size(); ++i) {
            if (state[i] == Fruit::Waiting && (best < 0 || times[i] < times[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
        }
    }
    if (best < 0) return false;
    x = xs[static_cast<std::size_t>(best)];
    return true;
}

void ArmStageJudge::Catch(std::size_t i) {
    state[i] = Fruit::Caught;
    ++caught;
    if (StageGoal* goal = GetComponent<StageGoal>()) goal->done = caught;
    if (GameObject* o = fruit[i].Get()) o->SetActive(false);
    // The manager, score, texts and haptics are each optional; the catch counts without them.
    if (GameManager* manager = GameManager::Instance.Get()) manager->OnCoinCollect(coinsPerCatch);
    if (ScoreCounter* score = GetScene().FindObjectOfType<ScoreCounter>()) score->AddScore(pointsPerCatch);
    if (RisingScoresPool* texts = RisingScoresPool::Instance.Get()) texts->Score(coinsPerCatch);
    if (Haptics* haptics = GetScene().GetSystem<Haptics>()) haptics->PlaySoftImpact();
}

void ArmStageJudge::OnFrame() {
    const GameManager* manager = GameManager::Instance.Get();
    // Without a manager, or once the level is over, the stage clock stands still too.
    if (decided || !manager || manager->gameOver) return;
    const float dt = Time().frameTime;
    elapsed += dt;
    if (StageGoal* goal = GetComponent<StageGoal>()) goal->elapsed = elapsed;
    const float armX = ArmX();
    const float reach = armHalfWidth + fruitRadius;
    int32_t left = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        GameObject* o = fruit[i].Get();
        if (state[i] == Fruit::Waiting && elapsed >= times[i]) {
            state[i] = Fruit::Falling;
            if (o) o->SetActive(true);
        }
        if (state[i] == Fruit::Falling || state[i] == Fruit::Missed) {
            // Comparing both ends of the step keeps a long frame from skipping the paddle: a fall
            // from 2.0 to 0.0 past a top at 0.7 still counts.
            const float before = heights[i];
            heights[i] -= fallSpeed * dt;
            // Caught when it crosses the paddle's top within reach of its centre.
            if (state[i] == Fruit::Falling && before >= catchHeight && heights[i] < catchHeight + fruitRadius &&
                std::abs(xs[i] - armX) <= reach) {
                Catch(i);
                continue;
            }
            // Tested after the catch, because that same long step also ends below this line. A
            // fruit between the two tests is past catching but still Falling.
            if (state[i] == Fruit::Falling && heights[i] < catchHeight - fruitRadius) {
                state[i] = Fruit::Missed;
                ++missed;
            }
            // With a top at 0.7 and speed 4 the fruit is hidden below 0.7 - 6 = -5.3.
            if (state[i] == Fruit::Missed && heights[i] < catchHeight - kMissDrop * fallSpeed) {
                if (o) o->SetActive(false);
            }
            if (o && o->ActiveSelf()) {
                glm::vec3 p = o->GetTransform().LocalPosition();
                p.y = heights[i];
                o->GetTransform().SetLocalPosition(p);
            }
        }
        // Counted after the update, so a fruit missed in this frame no longer gives hope.
        if (state[i] == Fruit::Waiting || state[i] == Fruit::Falling) ++left;
    }
    if (caught >= need) {
        // The win is tested first, so a last catch in the frame the clock runs out still wins.
        Finish(true);
    } else if (caught + left < need || elapsed >= clockSeconds) {
        // With 3 needed, 1 caught and 1 left the level is lost at once, without waiting for the
        // clock.
        Finish(false);
    }
}

void ArmStageJudge::Finish(bool win) {
    // Closes OnFrame() for good, so the result is reported no more than once.
    decided = true;
    if (GameManager* manager = GameManager::Instance.Get()) manager->LevelFinish(win, win ? 1.0f : 0.0f);
}

void ArmStageJudge::VisitRefs(RefVisitor& visitor) {
    visitor(arm);
    visitor(fruit);
}

}  // namespace pindrow
