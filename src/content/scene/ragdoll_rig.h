// RagdollRig: keeps the scene's one RagdollActivator pointed at the shown character model (its
// object, its limb objects and that model's ragdoll template) whenever the model changes, and
// plays a thud and a haptic when the ragdoll falls on a fail. Leans on the character manager, the
// props' ragdoll activator, the model's ragdoll templates, audio and haptics. It also plays the
// skip control: the runner's figure drops out of the level first, and the skip follows a moment
// later, so the drop is seen before the next level is prepared.
#pragma once

#include <array>
#include <vector>

#include "content/models/ragdoll_template.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class AudioSource;
class CharacterManager;
class GameManager;
class RagdollActivator;
class Scene;
class TransformableCharacter;

class RagdollRig : public Behaviour<RagdollRig> {
public:
    Ref<CharacterManager> characters;
    Ref<RagdollActivator> activator;
    // One ragdoll template per model of characters->transformableCharacters, in its order.
    std::vector<Ref<GameObject>> templates;
    // Plays the thud of the fall.
    Ref<AudioSource> thud;
    // Skips the level skipDelay seconds (unscaled) after the skip control is pressed.
    Ref<GameManager> game;
    float skipDelay = 0.6f;

    // Listens to OnLevelFail and OnPrepareLevel while enabled; subscribed before the activator,
    // so the model is pointed at before the swap and before a preparation shows it again.
    void OnEnable() override;
    void OnDisable() override;
    // Points the activator at the shown model when it changed.
    void OnFrame() override;
    void OnLateFrame() override;
    // The skip control's press: drops the figure (FakeRagdoll), then skips after skipDelay.
    // Presses while a skip is pending are ignored.
    void Skip();
    bool SkipPending() const { return skipTimer >= 0.0f; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(characters);
        visitor(activator);
        visitor(templates);
        visitor(thud);
        visitor(game);
        visitor(shown);
    }

private:
    void Follow();
    void Fall();

    Ref<TransformableCharacter> shown;
    float skipTimer = -1.0f;
};

// Builds the activator, the templates of every model of `characters` and the rig.
RagdollRig& BuildRagdollRig(Scene& scene, CharacterManager& characters, GameManager& game, float volume);

}  // namespace pindrow
