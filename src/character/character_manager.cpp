// The character manager: level preparation, model switches, body transformations, animation
// parameters at each moment of a level, the satisfaction meter and the end-of-track verdict.
#include "character/character_manager.h"

#include <algorithm>

#include "character/body_transitions.h"
#include "character/meter_rules.h"
#include "character/particle_pool.h"
#include "character/transformable_character.h"
#include "movement/camera_follow.h"
#include "movement/interpolation.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace pindrow {
namespace {

// Each bit marks one kind of warning in the `warned` mask, so the kinds are silenced independently
// of each other. A new kind needs a bit of its own.
enum WarnBits : uint32_t {
    kWarnModels = 1u << 0,
    kWarnColors = 1u << 1,
    kWarnTexts = 1u << 2,
    kWarnTarget = 1u << 3,
    kWarnNoModel = 1u << 4,
};

// The comparison is strict: a fill of exactly 0.6 fails the level.
constexpr float kWinThreshold = 0.6f;
// Separates two kinds of win: a fill of 0.9 dances, a fill of 0.7 wins but stands idle.
constexpr float kDanceThreshold = 0.85f;
constexpr float kRunSpeed = 1.5f;

}  // namespace

// The parameter names are hashed once here, and every later animator call uses the stored keys.
// The spellings must match the parameters in the animator.
CharacterManager::CharacterManager()
    : speedKey(Animator::StringToHash("Speed")),
      manKey(Animator::StringToHash("Man")),
      dieKey(Animator::StringToHash("Die")),
      idleKey(Animator::StringToHash("Idle")),
      danceKey(Animator::StringToHash("Dance")),
      changeKey(Animator::StringToHash("ChangeCharacter")) {}

void CharacterManager::OnCreate() { RegisterSingleton(Instance, *this, SingletonPolicy::LastWins); }

void CharacterManager::OnStart() {
    // Both references may be null, and their users test for it. While `game` is null, OnFrame does
    // nothing and UpdateCharacter skips the change trigger and the particles.
    particlePool = ParticlePool::Instance;
    game = GameManager::Instance;
    for (const Ref<TransformableCharacter>& model : transformableCharacters) {
        if (TransformableCharacter* m = model.Get()) m->PrepareHairMaterials();
    }
}

void CharacterManager::OnEnable() {
    // Each subscription needs its twin in OnDisable. One left behind would keep events coming to a
    // disabled manager.
    Interpolation::OnLevelFinished.Subscribe<&CharacterManager::LevelEnd>(this);
    GameManager::OnNextLevel.Subscribe<&CharacterManager::StartLevel>(this);
    GameManager::OnLevelWin.Subscribe<&CharacterManager::LevelWin>(this);
    GameManager::OnLevelFail.Subscribe<&CharacterManager::LevelFail>(this);
}

void CharacterManager::OnDisable() {
    Interpolation::OnLevelFinished.Unsubscribe<&CharacterManager::LevelEnd>(this);
    GameManager::OnNextLevel.Unsubscribe<&CharacterManager::StartLevel>(this);
    GameManager::OnLevelWin.Unsubscribe<&CharacterManager::LevelWin>(this);
    GameManager::OnLevelFail.Unsubscribe<&CharacterManager::LevelFail>(this);
}

void CharacterManager::VisitRefs(RefVisitor& visitor) {
    visitor(cameraFollow);
    visitor(currentCharacter);
    visitor(transformableCharacters);
    visitor(fillBar);
    visitor(stateText);
    visitor(particlePool);
    visitor(game);
}

void CharacterManager::WarnOnce(uint32_t bit, const std::string& what) {
    // Some callers run on every frame, so without this mask a single missing setting would fill
    // the log.
    if (warned & bit) return;
    warned |= bit;
    GetLog().Warning("CharacterManager on '" + GetObject().Name() + "': " + what);
}

Animator* CharacterManager::ActiveAnimator() const {
    TransformableCharacter* model = currentCharacter.Get();
    return model ? model->animator.Get() : nullptr;
}

// --- Level preparation and model switches ---------------------------------------------------

void CharacterManager::SetStartStats(CharacterStats s) {
    // The look is copied field by field into a fresh record, so anything not listed here starts at
    // its default instead of carrying over from `s`.
    CharacterStats fresh;
    fresh.man = s.man;
    fresh.hairType = s.hairType;
    fresh.muscle = s.muscle;
    fresh.saya = s.saya;
    fresh.heels = s.heels;
    fresh.hairColMat = s.hairColMat;
    fresh.characterState = s.characterState;
    fresh.SetHairColor(s.HairColor());
    currentStats = std::move(fresh);

    // The old model is centred before the switch because ChangeState hands its local position to
    // the new one. Otherwise the sideways offset from the last run would carry into the new level.
    if (TransformableCharacter* model = currentCharacter.Get()) {
        Transform& t = model->GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.x = 0.0f;
        t.SetLocalPosition(p);
    }
    ChangeState(s.characterState);
    // Prepare has to come after ChangeState: it works on the model now shown, and it sets the idle
    // parameter that UpdateCharacter has just cleared.
    Prepare();
}

void CharacterManager::Prepare() {
    TransformableCharacter* model = currentCharacter.Get();
    Animator* animator = ActiveAnimator();
    if (animator) animator->SetBool(dieKey, false);

    // No text has index -1, so the next ShowColourAndText is sure to write the label.
    m_oldIndex = -1;
    if (Image* bar = fillBar.Get()) bar->SetFillAmount(0.0f);

    // A muscular model starts with a full count, any other with zero; a missing model also gives
    // zero.
    currentMuscle = model && model->characterStats.muscle ? growMuscleDelta : 0;

    // `model` needs no test of its own here, since ActiveAnimator returns an animator only when
    // there is a current character.
    if (animator) {
        animator->SetBool(danceKey, false);
        animator->SetFloat(speedKey, model->startSpeed);
        animator->SetBool(manKey, model->characterStats.man);
        animator->SetBool(dieKey, false);
        animator->SetBool(idleKey, true);
    }
    if (CameraFollow* camera = cameraFollow.Get(); camera && model) camera->followCharacter = &model->GetObject();

    if (possibleStates.empty()) {
        WarnOnce(kWarnTexts, "possibleStates is empty; the meter shows no text");
    } else if (Text* label = stateText.Get()) {
        label->SetText(possibleStates.front());
    }
    // Replaces the empty bar set above with the fill of the starting look at once, without easing.
    SetProgressBar();
}

void CharacterManager::ChangeState(CharacterState state) {
    if (transformableCharacters.empty()) {
        WarnOnce(kWarnModels, "transformableCharacters is empty; the model is never switched");
        return;
    }
    // Search before deactivating: a state without a model keeps the old model shown rather than
    // leaving the runner without a body.
    TransformableCharacter* found = nullptr;
    // Empty entries are skipped, and if two models carry the same state the first in the list is
    // used.
    for (const Ref<TransformableCharacter>& candidate : transformableCharacters) {
        if (TransformableCharacter* c = candidate.Get(); c && c->state == state) {
            found = c;
            break;
        }
    }
    if (!found) {
        WarnOnce(kWarnNoModel, "no model for body state " + std::to_string(static_cast<int32_t>(state)) +
                                   "; the shown model stays");
        return;
    }
    // `old` may be the same model as `found`, for example when a level starts with the state
    // already shown. It is then switched off and on again and keeps its position.
    TransformableCharacter* old = currentCharacter.Get();
    glm::vec3 oldPosition{0.0f};
    if (old) {
        oldPosition = old->GetTransform().LocalPosition();
        old->GetObject().SetActive(false);
    }
    found->GetObject().SetActive(true);
    if (old) found->GetTransform().SetLocalPosition(oldPosition);
    // UpdateCharacter reads currentCharacter, so the assignment must come first or the look would
    // be put on the model just hidden.
    currentCharacter = found;
    UpdateCharacter();
}

void CharacterManager::UpdateCharacter() {
    TransformableCharacter* model = currentCharacter.Get();
    if (!model) return;
    // The look comes from currentStats, not from the model, so hair, heels and colour survive a
    // model switch. Callers must update currentStats before they get here.
    model->GotHair(currentStats.hairType);
    model->GotHeels(currentStats.heels);
    model->ChangeHairColor(currentStats.HairColor());

    if (Animator* animator = model->animator.Get()) animator->SetBool(idleKey, false);
    SetMeterHeight();

    GameManager* manager = game.Get();
    // With the game over, or with no manager, the look is still applied, but without the change
    // animation or particles.
    if (manager && !manager->gameOver) {
        if (Animator* animator = model->animator.Get()) {
            animator->ResetTrigger(changeKey);
            animator->SetTrigger(changeKey);
        }
        if (ParticlePool* pool = particlePool.Get()) pool->ChangeCharacter(model->GetTransform().Position());
    }
    // The previous model's object may just have been deactivated, so the camera has to be pointed
    // at the one now shown.
    if (CameraFollow* camera = cameraFollow.Get()) camera->followCharacter = &model->GetObject();
}

// --- Body transformations -------------------------------------------------------------------

void CharacterManager::GrowMuscle() {
    // Calls are counted, and the body grows only when the count reaches growMuscleDelta. If that
    // were 3, two calls from zero would change nothing visible and the third would switch the
    // model. The count is capped there, so extra calls do not build up a reserve.
    currentMuscle += 1;
    if (currentMuscle < growMuscleDelta) return;
    currentMuscle = growMuscleDelta;
    // The flag is set before ChangeState because SetMeterHeight reads it during the switch.
    currentStats.muscle = true;
    if (TransformableCharacter* model = currentCharacter.Get()) {
        if (auto to = BodyTransition(model->state, BodyChange::GrowMuscle)) ChangeState(*to);
    }
}

void CharacterManager::LoseMuscle() {
    // Losing is not gradual like growing: the first call already clears the flag, while the count
    // drops by one and stops at zero. From a full count, a single GrowMuscle therefore brings the
    // muscle back.
    currentMuscle = std::max(currentMuscle - 1, 0);
    currentStats.muscle = false;
    if (TransformableCharacter* model = currentCharacter.Get()) {
        if (auto to = BodyTransition(model->state, BodyChange::LoseMuscle)) ChangeState(*to);
    }
}

void CharacterManager::ActivateSaya() {
    // The flag is set whether or not the table offers a switch. State 0 goes to state 1, but state
    // 1 has no entry for this change, so its model stays and UpdateCharacter is not run.
    currentStats.saya = true;
    if (TransformableCharacter* model = currentCharacter.Get()) {
        if (auto to = BodyTransition(model->state, BodyChange::ActivateSaya)) ChangeState(*to);
    }
}

void CharacterManager::DisableSaya() {
    currentStats.saya = false;
    if (TransformableCharacter* model = currentCharacter.Get()) {
        if (auto to = BodyTransition(model->state, BodyChange::DisableSaya)) ChangeState(*to);
    }
}

void CharacterManager::ChangeGender(bool eggplant) {
    TransformableCharacter* model = currentCharacter.Get();
    if (!model) return;
    // The gender comes from the body state; a character who already has it stays untouched.
    auto to = BodyTransition(model->state, eggplant ? BodyChange::ToMan : BodyChange::ToWoman);
    if (!to) return;
    // Written only once a transition is known, and before ChangeState, whose meter height depends
    // on it. Going to man from state 4 leads to state 2, so the muscle is kept.
    currentStats.man = eggplant;
    ChangeState(*to);
}

void CharacterManager::CollectSkirt() {
    // Unlike ActivateSaya, this does not consult the transition table, so the shown model stays
    // and only its look is refreshed.
    currentStats.saya = true;
    UpdateCharacter();
}

// This only reapplies the look: a new hair type or colour must already be in currentStats.
void CharacterManager::CollectHair() { UpdateCharacter(); }

// --- Level lifecycle ------------------------------------------------------------------------

void CharacterManager::StartLevel() {
    TransformableCharacter* model = currentCharacter.Get();
    Animator* animator = ActiveAnimator();
    if (!animator) return;
    animator->SetBool(danceKey, false);
    // A starting value only: OnFrame overwrites it with the meter's speed on each frame while the
    // game is not over.
    animator->SetFloat(speedKey, kRunSpeed);
    animator->SetBool(manKey, model->characterStats.man);
    animator->SetBool(dieKey, false);
    animator->SetBool(idleKey, false);
}

void CharacterManager::LevelEnd() {
    // The verdict uses the amount the bar shows; the eased `fill` stands in when there is no bar.
    const float f = fillBar ? fillBar->FillAmount() : fill;
    if (Animator* animator = ActiveAnimator()) animator->SetBool(dieKey, f <= kWinThreshold);
    // The same `f` feeds the die parameter and the verdict, with opposite tests, so the animation
    // and the result cannot disagree.
    if (GameManager* manager = game.Get()) manager->LevelFinish(f > kWinThreshold, f);
}

void CharacterManager::LevelWin() {
    const float f = fillBar ? fillBar->FillAmount() : fill;
    Animator* animator = ActiveAnimator();
    if (!animator) return;
    animator->SetBool(danceKey, f > kDanceThreshold);
    animator->SetFloat(speedKey, 0.0f);
    animator->SetBool(manKey, currentStats.man);
    animator->SetBool(dieKey, false);
    // The exact opposite of the dance test above, so a win sets one of the two parameters and
    // never both.
    animator->SetBool(idleKey, f <= kDanceThreshold);
}

void CharacterManager::LevelFail() {
    Animator* animator = ActiveAnimator();
    if (!animator) return;
    animator->SetBool(danceKey, false);
    animator->SetFloat(speedKey, 0.0f);
    animator->SetBool(manKey, currentStats.man);
    animator->SetBool(dieKey, true);
    animator->SetBool(idleKey, false);
}

// --- Meter ----------------------------------------------------------------------------------

float CharacterManager::CalculateSatisfaction() {
    // Reset first, so a missing target look leaves 0 here and not the count from an earlier call.
    equal = 0.0f;
    if (!targetStats) {
        WarnOnce(kWarnTarget, "no target look set; the meter judges nothing");
        return 0.0f;
    }
    equal = static_cast<float>(meter::CountMatches(*targetStats, currentStats));
    return equal * meter::kSixth;
}

void CharacterManager::OnFrame() {
    GameManager* manager = game.Get();
    // Once the game is over, the fill, the bar and the speed stay as the last frame left them.
    if (!manager || manager->gameOver) return;

    // The target is worked out anew on each frame, so pickups need not notify the meter. `fill`
    // moves toward it over time, scaled by the frame time.
    fill = meter::Ease(fill, CalculateSatisfaction(), Time().frameTime);
    TransformableCharacter* model = currentCharacter.Get();
    if (Image* bar = fillBar.Get()) {
        bar->SetFillAmount(fill);
        MoveHolder(model ? model->GetTransform().LocalPosition().x : 0.0f);
        ShowColourAndText();
    }
    m_speed = meter::SpeedValue(currentStats.man, currentStats.heels, fill);
    if (Animator* animator = ActiveAnimator()) animator->SetFloat(speedKey, m_speed);
}

void CharacterManager::SetProgressBar() {
    // Jumps straight to the target, where OnFrame eases, so a level does not open with the bar
    // sliding from its old value.
    fill = CalculateSatisfaction();
    if (Image* bar = fillBar.Get()) {
        bar->SetFillAmount(fill);
        MoveHolder(0.0f);
        ShowColourAndText();
    }
}

void CharacterManager::MoveHolder(float x) {
    // fillBar is used without a test here and in ShowColourAndText; both may be called only after
    // the caller has found the bar.
    GameObject* holder = fillBar->GetObject().Parent();
    if (!holder) return;
    Transform& t = holder->GetTransform();
    // Only x and y are replaced: x follows the runner, y is the height SetMeterHeight stored, and
    // z keeps the holder's depth.
    t.SetLocalPosition({x, m_fillbarPosY, t.LocalPosition().z});
}

void CharacterManager::ShowColourAndText() {
    const float p = fillBar->FillAmount();
    if (_colors.empty()) {
        WarnOnce(kWarnColors, "_colors is empty; the bar keeps its colour");
    } else {
        nCol = meter::Gradient(_colors, p);
    }
    if (possibleStates.empty()) {
        WarnOnce(kWarnTexts, "possibleStates is empty; the meter shows no text");
    } else {
        const int32_t k = meter::TextIndex(p, static_cast<int>(possibleStates.size()));
        // The label is touched only when the index changes, not on each frame.
        if (k != m_oldIndex) {
            if (Text* label = stateText.Get()) label->SetText(possibleStates[static_cast<std::size_t>(k)]);
            m_oldIndex = k;
        }
    }
    if (!_colors.empty()) {
        // The alpha is forced after the gradient, so the bar is opaque whatever alpha the colours
        // in the list carry.
        nCol.a = 1.0f;
        fillBar->SetColor(nCol);
    }
}

void CharacterManager::SetMeterHeight() {
    // Only stores the height; the holder moves there at the next MoveHolder call.
    m_fillbarPosY = meter::MeterHeight(currentStats.man, currentStats.muscle, currentStats.heels);
}

}  // namespace pindrow
