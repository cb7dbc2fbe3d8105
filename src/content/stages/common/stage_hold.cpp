// Holding the path follower still.
#include "content/stages/common/stage_hold.h"

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "platform/core/scene.h"

namespace pindrow {

void StageHold::OnCreate() {
    // Room for a model's renderers, so that the level's start hides them without allocating.
    hidden.reserve(64);
    found.reserve(64);
}

void StageHold::OnStart() {
    if (!follower) {
        if (Interpolation* found = GetScene().FindObjectOfType<Interpolation>()) follower = *found;
    }
    Hold();
    // The model stays in sight here: only a level start clears it. The controls follow the
    // manager's state, and without a manager they stay hidden.
    const GameManager* manager = GameManager::Instance.Get();
    ShowControls(manager && !manager->gameOver);
}

void StageHold::OnEnable() {
    GameManager::OnNextLevel.Subscribe<&StageHold::Begin>(this);
    GameManager::OnLevelEnd.Subscribe<&StageHold::End>(this);
}

void StageHold::OnDisable() {
    GameManager::OnNextLevel.Unsubscribe<&StageHold::Begin>(this);
    GameManager::OnLevelEnd.Unsubscribe<&StageHold::End>(this);
    // Without this, a stage switched off in mid-level would leave the model hidden and its speed
    // at 0.
    ClearSight(false);
}

void StageHold::Begin() {
    Hold();
    ShowControls(true);
    ClearSight(true);
}

void StageHold::End() {
    ShowControls(false);
    ClearSight(false);
}

void StageHold::ClearSight(bool clear) {
    // A second clear in a row would save the zeroed speed and meter scale as the originals, and
    // the restore would then give back nothing.
    if (clear == cleared) return;
    cleared = clear;
    if (!clear) {
        for (const Ref<MeshRenderer>& r : hidden) {
            // Renderers that are gone by now are skipped.
            if (MeshRenderer* renderer = r.Get()) renderer->SetEnabled(true);
        }
        hidden.clear();
        if (RigidbodyCharacter* s = steering.Get()) s->Speed = steeringSpeed;
        steering.Reset();
        if (GameObject* m = meter.Get()) m->GetTransform().SetLocalScale(meterScale);
        meter.Reset();
        return;
    }
    const CharacterManager* characters = GetScene().FindObjectOfType<CharacterManager>();
    if (!characters) return;
    if (const TransformableCharacter* model = characters->currentCharacter.Get()) {
        found.clear();
        model->GetObject().GetComponentsInChildren<MeshRenderer>(found);
        for (MeshRenderer* renderer : found) {
            // A renderer that was already off is not recorded, so the restore cannot switch on
            // something that was hidden before the stage.
            if (!renderer->IsEnabled()) continue;
            renderer->SetEnabled(false);
            hidden.emplace_back(*renderer);
        }
        // These are raw pointers, good only for this pass; the Refs in `hidden` are what the
        // restore goes by.
        found.clear();
        if (RigidbodyCharacter* s = model->GetObject().GetComponent<RigidbodyCharacter>()) {
            steering = *s;
            steeringSpeed = s->Speed;
            s->Speed = 0.0f;
        }
    }
    // The meter's bar hangs from the holder the manager moves above the model.
    if (const Image* bar = characters->fillBar.Get(); bar && bar->GetObject().Parent()) {
        GameObject& holder = *bar->GetObject().Parent();
        meter = holder;
        // The scale is saved before it is zeroed. Only the scale changes, so the holder stays
        // active and can still be moved while out of sight.
        meterScale = holder.GetTransform().LocalScale();
        holder.GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

void StageHold::ShowControls(bool shown) {
    for (const Ref<GameObject>& control : playControls) {
        if (GameObject* o = control.Get()) o->SetActive(shown);
    }
}

void StageHold::OnFrame() { Hold(); }

// Runs at the start, at each level start and on every frame, since anything that sets the index in
// between would let the follower move on.
void StageHold::Hold() {
    if (Interpolation* f = follower.Get()) f->currentIndex = -1;
}

}  // namespace pindrow
