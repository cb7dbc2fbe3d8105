// The ragdoll's wiring to the shown model, and the fall's thud and haptic.
#include "content/scene/ragdoll_rig.h"

#include <algorithm>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"
#include "props/ragdoll_activator.h"

namespace pindrow {

void RagdollRig::OnEnable() {
    GameManager::OnLevelFail.Unsubscribe<&RagdollRig::Fall>(this);
    GameManager::OnLevelFail.Subscribe<&RagdollRig::Fall>(this);
    // A preparation switches the activator's character back on. The level loader may have changed
    // the shown model earlier in the same frame (and a level is prepared twice in a row), so the
    // activator is pointed at the model shown now, not at the last level's, before it does.
    GameManager::OnPrepareLevel.Unsubscribe<&RagdollRig::Follow>(this);
    GameManager::OnPrepareLevel.Subscribe<&RagdollRig::Follow>(this);
}

void RagdollRig::OnDisable() {
    GameManager::OnLevelFail.Unsubscribe<&RagdollRig::Fall>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&RagdollRig::Follow>(this);
}

void RagdollRig::OnFrame() {
    Follow();
    if (skipTimer < 0.0f) return;
    skipTimer -= Time().unscaledFrameTime;
    if (skipTimer >= 0.0f) return;
    skipTimer = -1.0f;
    if (GameManager* manager = game.Get()) {
        // Skipping moves on one level without a win and shows that level's menu.
        manager->DEBUGlevel();
        manager->PlayAgain();
    }
}

void RagdollRig::Skip() {
    if (skipTimer >= 0.0f) return;
    Follow();
    if (RagdollActivator* ragdoll = activator.Get(); ragdoll && !ragdoll->Spawned()) {
        // The shown model's own ragdoll, falling loose.
        if (ragdoll->Ragdoll) ragdoll->fallingFakeRagdoll = ragdoll->Ragdoll;
        ragdoll->FakeRagdoll();
    }
    skipTimer = std::max(skipDelay, 0.0f);
}

void RagdollRig::OnLateFrame() { Follow(); }

void RagdollRig::Follow() {
    CharacterManager* manager = characters.Get();
    RagdollActivator* ragdoll = activator.Get();
    if (!manager || !ragdoll) return;
    TransformableCharacter* model = manager->currentCharacter.Get();
    if (!model || shown.Refers(model)) return;
    shown = *model;
    ragdoll->sittingCharacter = model->GetObject();
    // The bone list keeps its size: repointing it allocates nothing.
    const std::array<Ref<GameObject>, kRagdollPosedBones> bones = RagdollSourceBones(model->GetObject());
    ragdoll->normalBones.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) ragdoll->normalBones[i] = bones[i];
    ragdoll->Ragdoll.Reset();
    for (std::size_t i = 0; i < manager->transformableCharacters.size() && i < templates.size(); ++i) {
        if (manager->transformableCharacters[i].Refers(model)) ragdoll->Ragdoll = templates[i];
    }
}

void RagdollRig::Fall() {
    Follow();
    const RagdollActivator* ragdoll = activator.Get();
    // The activator swaps once per level; a second fail signal makes no second thud.
    if (!ragdoll || ragdoll->Spawned() || !ragdoll->Ragdoll || !ragdoll->sittingCharacter) return;
    if (AudioSource* source = thud.Get()) source->Play();
    if (Haptics* haptics = GetScene().GetSystem<Haptics>()) haptics->Play(HapticPattern::RigidImpact);
}

RagdollRig& BuildRagdollRig(Scene& scene, CharacterManager& characters, GameManager& game, float volume) {
    GameObject& root = scene.CreateObject("Ragdoll rig");
    root.SetActive(false);
    // The rig first: it listens to the fail before the activator swaps.
    RagdollRig& rig = root.AddComponent<RagdollRig>();
    RagdollActivator& activator = root.AddComponent<RagdollActivator>();
    rig.characters = characters;
    rig.game = game;
    rig.activator = activator;
    // Every model's ragdoll waits switched off under the rig, so a fail copies nothing.
    GameObject& waiting = scene.CreateObject("Ragdolls ready", &root);
    for (const Ref<TransformableCharacter>& model : characters.transformableCharacters) {
        if (const TransformableCharacter* m = model.Get()) {
            GameObject& ragdoll = BuildRagdollTemplate(scene, m->GetObject());
            rig.templates.emplace_back(ragdoll);
            activator.Ready(ragdoll, waiting);
        } else {
            rig.templates.emplace_back();
        }
    }
    AudioSource& thud = scene.CreateObject("Ragdoll thud", &root).AddComponent<AudioSource>(ClipSynth::Shot(2));
    thud.volume = volume;
    thud.pitch = 0.45f;
    rig.thud = thud;
    root.SetActive(true);
    return rig;
}

}  // namespace pindrow
