// RagdollActivator: on a fail, swaps the animated character for a copy of a physics ragdoll
// template placed where the character stands, each bone starting from the character's current
// bone rotation, so the fall starts from the pose; the next preparation removes the copy and
// shows the character again. Templates made ready beforehand have a copy waiting, switched off:
// a fail shows it in the template's rest pose and the preparation switches it off again, so a
// fail copies nothing. One live instance per scene. Leans on the scene core, the physics world
// (gravity, bodies) and GameManager's events.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "props/ragdoll_bones.h"

namespace pindrow {

class RagdollActivator : public Behaviour<RagdollActivator> {
public:
    // The live instance; a second activator destroys its own object when it is created.
    static inline Ref<RagdollActivator> Instance;

    // The ragdoll template copied on a fail; carries a RagdollBones.
    Ref<GameObject> Ragdoll;
    // The falling figure FakeRagdoll drops; carries a Rigidbody.
    Ref<GameObject> fallingFakeRagdoll;
    // The animated character the ragdoll replaces.
    Ref<GameObject> sittingCharacter;
    // The character's bones, in the order of the ragdoll's bones.
    std::vector<Ref<GameObject>> normalBones;
    // Speed, in units per second at tumbleHeight above the character's feet, at which the ragdoll
    // starts toppling backward from the pose (lower bones start slower in proportion, so it pivots
    // about its feet): a runner stopped by a fail goes over at once rather than balancing on its
    // legs. 0: it falls from rest.
    float tumbleSpeed = 3.0f;
    float tumbleHeight = 5.0f;

    // Becomes Instance, or destroys its own object when a live Instance exists.
    void OnCreate() override;
    // Listens to OnLevelFail (ActivateRagdoll) and OnPrepareLevel (Prepare) while enabled; an
    // activator that is not the Instance does not listen.
    void OnEnable() override;
    void OnDisable() override;

    // Makes a ready copy of the ragdoll template `original` under `holder`, switched off. Make it
    // while `holder` is not active in the hierarchy, so that the copy's hooks first run when it
    // falls.
    void Ready(GameObject& original, GameObject& holder);

    // Once per preparation: places the template's ready copy (or a new copy) where the character
    // stands, gives the first bones the character's world bone rotations, hides the character
    // and shows the copy.
    void ActivateRagdoll();
    // Removes every copy made since the last preparation (each exactly once, however often the
    // level is prepared), switches off a ready copy that was shown, and shows the character
    // again.
    void Prepare();
    // Drops a copy of the falling figure where the character stands with a downward start
    // speed of the gravity's size, hides the character. Does not count as the fail's ragdoll.
    void FakeRagdoll();

    // The copy made by the last swap (empty before the first or after a preparation).
    const Ref<GameObject>& TmpRagdoll() const { return tmpRagdoll; }
    // True once a ragdoll was made since the last preparation.
    bool Spawned() const { return spawned; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(Ragdoll);
        visitor(fallingFakeRagdoll);
        visitor(sittingCharacter);
        visitor(normalBones);
        visitor(tmpRagdoll);
        visitor(tmpBones);
        visitor(copies);
        for (ReadyCopy& r : ready) {
            visitor(r.original);
            visitor(r.copy);
        }
    }

private:
    // Copies the character's bone rotations onto the bones of tmpBones (the shorter list wins).
    void SetRagdollRotations();
    // Starts the bones of tmpBones toppling backward from the character's feet.
    void Tumble(const GameObject& character);
    // A copy of `original` at the character's world position, with the template's own rotation.
    GameObject& CopyAtCharacter(const GameObject& original);
    // The ready copy of `original` in its rest pose at the character's world position, with the
    // template's own rotation; nullptr when there is none, or it is shown.
    GameObject* ReadyAtCharacter(const GameObject& original);

    struct ReadyCopy {
        Ref<GameObject> original;
        Ref<GameObject> copy;
        bool shown = false;
    };
    std::vector<ReadyCopy> ready;

    Ref<GameObject> tmpRagdoll;
    Ref<RagdollBones> tmpBones;
    std::vector<glm::quat> rotations;
    // Every copy made since the last preparation: a figure dropped by FakeRagdoll and then
    // replaced by the fail's ragdoll must not stay behind in the next level.
    std::vector<Ref<GameObject>> copies;
    bool spawned = false;
};

}  // namespace pindrow
