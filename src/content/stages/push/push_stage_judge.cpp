// PushStageJudge: crates on pads and the stage's end.
#include "content/stages/push/push_stage_judge.h"

#include "content/stages/common/stage_goal.h"
#include "ending/rising_scores_pool.h"
#include "ending/score_counter.h"
#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"

namespace pindrow {

namespace {
// A crate slower than this (units per second) has come to rest.
constexpr float kRestSpeed = 0.6f;
}  // namespace

// Copies the setup and links but leaves out `placed`, `elapsed` and `decided`, so a copy of a
// stage already in play starts with a fresh run.
PushStageJudge::PushStageJudge(const PushStageJudge& other)
    : Behaviour(other),
      crates(other.crates),
      pads(other.pads),
      padReach(other.padReach),
      pusher(other.pusher),
      joystick(other.joystick),
      goal(other.goal),
      trophy(other.trophy),
      clockSeconds(other.clockSeconds),
      coinsPerCrate(other.coinsPerCrate),
      pointsPerCrate(other.pointsPerCrate) {}

void PushStageJudge::OnStart() {
    // A crate without a pad can never be placed: such lists count only as far as both reach.
    if (pads.size() < crates.size()) crates.resize(pads.size());
    // Sized after the trim, so one index is valid in crates, pads and flags alike.
    placed.assign(crates.size(), 0);
}

// Drops the height: only the distance across the floor counts.
glm::vec2 PushStageJudge::Local(glm::vec3 world) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.z};
}

int PushStageJudge::RemainingCrates() const {
    int left = 0;
    // A crate without a flag yet counts as remaining, so before the start the answer is all of
    // them.
    for (std::size_t i = 0; i < crates.size(); ++i) left += (i >= placed.size() || !placed[i]) ? 1 : 0;
    return left;
}

void PushStageJudge::Place(std::size_t i) {
    placed[i] = 1;
    // The flag must be set first, as the count reads it: placing the second of three crates gives
    // 3 - 1 = 2.
    if (StageGoal* goal = GetComponent<StageGoal>()) goal->done = static_cast<int32_t>(crates.size()) - RemainingCrates();
    if (Rigidbody* crate = crates[i].Get()) {
        crate->velocity = glm::vec3(0.0f);
        // Kinematic from here on, so the pusher cannot shove a placed crate off its pad again.
        crate->isKinematic = true;
    }
    if (GameManager* manager = GameManager::Instance.Get()) manager->OnCoinCollect(coinsPerCrate);
    if (ScoreCounter* score = GetScene().FindObjectOfType<ScoreCounter>()) score->AddScore(pointsPerCrate);
    if (RisingScoresPool* texts = RisingScoresPool::Instance.Get()) texts->Score(coinsPerCrate);
    if (Haptics* haptics = GetScene().GetSystem<Haptics>()) haptics->PlaySoftImpact();
}

void PushStageJudge::OnFrame() {
    GameManager* manager = GameManager::Instance.Get();
    if (decided || !manager || manager->gameOver) return;
    elapsed += Time().frameTime;
    if (StageGoal* goal = GetComponent<StageGoal>()) goal->elapsed = elapsed;
    for (std::size_t i = 0; i < crates.size(); ++i) {
        const Rigidbody* crate = crates[i].Get();
        if (placed[i] || !crate) continue;
        const glm::vec2 at = Local(crate->GetTransform().Position());
        // Both tests must hold in the same frame, so a crate that slides fast across its pad is
        // not taken.
        if (glm::length(at - pads[i]) <= padReach && glm::length(crate->velocity) < kRestSpeed) Place(i);
    }
    // Checked before the clock, so a last crate that lands as time runs out still wins. With no
    // crates at all the stage is won on its first frame.
    if (RemainingCrates() == 0) {
        // Set before the end is set off, so later frames cannot decide the stage twice.
        decided = true;
        if (MoveToTarget* flight = trophy.Get()) {
            // The trophy is built inactive and has to be switched on before its flight starts.
            flight->GetObject().SetActive(true);
            flight->MoveObject();
        }
        if (Meta* finish = goal.Get()) {
            finish->WinAnimation();
        } else {
            // Without a goal to play the win, the judge finishes the level itself.
            manager->LevelFinish(true, 0.0f);
        }
        return;
    }
    if (elapsed >= clockSeconds) {
        decided = true;
        manager->LevelFinish(false, 0.0f);
    }
}

void PushStageJudge::VisitRefs(RefVisitor& visitor) {
    visitor(crates);
    visitor(pusher);
    visitor(joystick);
    visitor(goal);
    visitor(trophy);
}

}  // namespace pindrow
