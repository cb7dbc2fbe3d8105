// CannonStageJudge: payouts, the volley count and the stage's end.
#include "content/stages/cannon/cannon_stage_judge.h"

#include "content/stages/common/stage_goal.h"
#include "ending/rising_scores_pool.h"
#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/haptics.h"

namespace pindrow {

// Judges the stage once per frame. OnFrame first holds back the finger that started the level,
// then marks and pays fallen targets, tests for a win, counts volleys and last tests for a loss,
// so a final target falling as the clock runs out still wins. The down flags run parallel to
// targets, and a copy starts with all of them cleared. Finish sets decided, which stops later
// frames.
CannonStageJudge::CannonStageJudge(const CannonStageJudge& other)
    : Behaviour(other),
      targets(other.targets),
      downHeight(other.downHeight),
      cannon(other.cannon),
      volleys(other.volleys),
      clockSeconds(other.clockSeconds),
      coinsPerTarget(other.coinsPerTarget),
      volleyText(other.volleyText),
      down(other.targets.size(), 0) {}

void CannonStageJudge::OnStart() {
    // Sized when the judge was copied into its level, so that nothing is allocated in play.
    down.assign(targets.size(), 0);
    ShowVolleys();
}

void CannonStageJudge::OnEnable() {
    // Unsubscribing first keeps a repeated enable from leaving two subscriptions.
    GameManager::OnNextLevel.Unsubscribe<&CannonStageJudge::LevelStarted>(this);
    GameManager::OnNextLevel.Subscribe<&CannonStageJudge::LevelStarted>(this);
}

void CannonStageJudge::OnDisable() { GameManager::OnNextLevel.Unsubscribe<&CannonStageJudge::LevelStarted>(this); }

void CannonStageJudge::LevelStarted() {
    // Only disarms; OnFrame arms again once the pointer is up.
    if (Input::Current(GetScene()).pointer.held) armed = false;
}

void CannonStageJudge::OnFrame() {
    GameManager* manager = GameManager::Instance.Get();
    Shooting* shooter = cannon.Get();
    // The clock stands still on these frames too, since elapsed is added below.
    if (decided || !manager || manager->gameOver || !shooter) return;
    elapsed += Time().frameTime;
    if (StageGoal* goal = GetComponent<StageGoal>()) goal->elapsed = elapsed;
    if (!armed) {
        const InputSnapshot& input = Input::Current(GetScene());
        // The frame of the lift has to count as busy as well, or the cannon could take that lift
        // as a shot.
        if (input.pointer.held || input.pointer.released) {
            shooter->shot = true;
            // Matching wasShot to the forced shot leaves no rising edge, so this hold costs no
            // volley.
            wasShot = true;
        } else {
            armed = true;
            shooter->shot = false;
            wasShot = false;
        }
    }

    // While a volley flies the stack stays awake: a block whose support was knocked away falls
    // rather than sleeping on in the air.
    const bool flying = shooter->shot || volleysFired >= volleys;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Rigidbody* target = targets[i].Get();
        if (down[i] || !target) continue;
        if (flying && target->IsSleeping()) target->WakeUp();
        // Measured in the judge's space, so a stage placed at another height needs no other
        // downHeight.
        if (GetTransform().InverseTransformPoint(target->GetTransform().Position()).y >= downHeight) continue;
        // The flag makes each target pay once, even if it bounces back above downHeight.
        down[i] = 1;
        if (StageGoal* goal = GetComponent<StageGoal>()) ++goal->done;
        manager->OnCoinCollect(coinsPerTarget);
        if (RisingScoresPool* texts = RisingScoresPool::Instance.Get()) texts->Score(coinsPerTarget);
        if (Haptics* haptics = GetScene().GetSystem<Haptics>()) haptics->PlaySoftImpact();
    }
    if (RemainingTargets() == 0) {
        Finish(true);
        return;
    }

    // A volley starts when the cannon takes the lift of the finger.
    if (shooter->shot && !wasShot) ++volleysFired;
    // Comparing with the previous frame counts a volley once, however many frames shot stays true.
    wasShot = shooter->shot;
    ShowVolleys();
    if (volleysFired >= volleys && !shooter->shot) {
        // The last turn is over: no further volley, and a moment for knocked targets to fall.
        if (shooter->IsEnabled()) shooter->SetEnabled(false);
        // With frames of 0.5 s, the third one reaches 1.5 and loses the stage, unless the clock
        // ends it sooner.
        settled += Time().frameTime;
        if (settled >= kSettleSeconds) {
            Finish(false);
            return;
        }
    }
    if (elapsed >= clockSeconds) Finish(false);
}

int CannonStageJudge::RemainingTargets() const {
    int up = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // A target without a flag yet counts as up; a destroyed one does not.
        if (targets[i].Alive() && (i >= down.size() || !down[i])) ++up;
    }
    return up;
}

void CannonStageJudge::RemainingTargetPositions(std::vector<glm::vec3>& out) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (const Rigidbody* target = targets[i].Get(); target && (i >= down.size() || !down[i]))
            out.push_back(target->GetTransform().Position());
    }
}

void CannonStageJudge::Finish(bool win) {
    decided = true;
    if (GameManager* manager = GameManager::Instance.Get()) {
        if (win) {
            manager->LevelFinish(true, 1.0f);
        } else {
            manager->LevelFinish(false, 0.0f);
        }
    }
}

void CannonStageJudge::ShowVolleys() {
    Text* text = volleyText.Get();
    const int32_t left = VolleysLeft();
    // shownVolleys starts at -1 and left is never negative, so the first call with a text always
    // writes.
    if (!text || left == shownVolleys) return;
    shownVolleys = left;
    label.assign(std::to_string(left));
    label.append(left == 1 ? " shot" : " shots");
    text->SetText(label);
}

void CannonStageJudge::VisitRefs(RefVisitor& visitor) {
    visitor(targets);
    visitor(cannon);
    visitor(volleyText);
}

}  // namespace pindrow
