// RagdollActivator: the single instance, the swaps and their removal.
#include "props/ragdoll_activator.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {

void RagdollActivator::OnCreate() {
    // The first live activator keeps the role. A later one leaves Instance untouched and queues
    // its whole object for removal, not just this component.
    if (Instance.Alive() && Instance.Get() != this) {
        GetScene().Destroy(GetObject());
        return;
    }
    Instance = this;
    copies.reserve(4);
    ready.reserve(8);
    rotations.reserve(16);
}

void RagdollActivator::OnEnable() {
    // Removal is only queued in OnCreate, so a duplicate can still be enabled before it goes.
    // Without this test its handlers would also answer the fail and make a second ragdoll.
    if (Instance.Get() != this) return;
    // Unsubscribing first leaves one subscription per event, however often the component is
    // enabled.
    GameManager::OnLevelFail.Unsubscribe<&RagdollActivator::ActivateRagdoll>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&RagdollActivator::Prepare>(this);
    GameManager::OnLevelFail.Subscribe<&RagdollActivator::ActivateRagdoll>(this);
    GameManager::OnPrepareLevel.Subscribe<&RagdollActivator::Prepare>(this);
}

void RagdollActivator::OnDisable() {
    GameManager::OnLevelFail.Unsubscribe<&RagdollActivator::ActivateRagdoll>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&RagdollActivator::Prepare>(this);
}

namespace {

// Puts `copy`, a copy of `original` (the same tree), back in the original's local pose, its
// bodies at the original's velocities.
void MatchPose(const GameObject& original, GameObject& copy) {
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    if (Rigidbody* body = copy.GetComponent<Rigidbody>()) {
        const Rigidbody* rest = original.GetComponent<Rigidbody>();
        // A reused copy still carries the speed of its previous fall, so the velocities are
        // overwritten, with zero when the template has no body at this place in the tree.
        body->velocity = rest ? rest->velocity : glm::vec3(0.0f);
        body->angularVelocity = rest ? rest->angularVelocity : glm::vec3(0.0f);
    }
    // Children are paired by index, so both trees must keep the same child order. The smaller
    // count guards the access if one of them has lost or gained a child.
    const int children = std::min(original.ChildCount(), copy.ChildCount());
    for (int i = 0; i < children; ++i) MatchPose(original.Child(i), copy.Child(i));
}

}  // namespace

void RagdollActivator::Ready(GameObject& original, GameObject& holder) {
    for (const ReadyCopy& r : ready) {
        // An entry whose copy no longer exists does not count, so a fresh pair is added beside it
        // and ReadyAtCharacter passes over the dead one.
        if (r.original.Refers(&original) && r.copy) return;
    }
    GameObject& copy = GetScene().Copy(original, &holder);
    copy.SetActive(false);
    ready.push_back({original, copy, false});
}

GameObject* RagdollActivator::ReadyAtCharacter(const GameObject& original) {
    for (ReadyCopy& r : ready) {
        GameObject* copy = r.copy.Get();
        if (!r.original.Refers(&original) || !copy || r.shown || copy->IsDestroyPending()) continue;
        MatchPose(original, *copy);
        // MatchPose has just written the root's local pose, which is relative to the holder. The
        // world placement must come after it, or the copy would appear at the template's local
        // offset instead of at the character.
        copy->GetTransform().SetPositionAndRotation(sittingCharacter->GetTransform().Position(), original.GetTransform().Rotation());
        r.shown = true;
        return copy;
    }
    return nullptr;
}

GameObject& RagdollActivator::CopyAtCharacter(const GameObject& original) {
    const glm::vec3 position = sittingCharacter->GetTransform().Position();
    GameObject& copy = GetScene().Copy(original, position, original.GetTransform().Rotation());
    // Only copies made on demand are listed for destruction; ready copies stay out of this list
    // because Prepare hides them for reuse.
    copies.emplace_back(copy);
    return copy;
}

void RagdollActivator::ActivateRagdoll() {
    if (spawned) return;
    GameObject* ragdoll = Ragdoll.Get();
    GameObject* character = sittingCharacter.Get();
    if (!ragdoll || !character) return;
    // The flag is set only once both references are known to exist, so a fail with either missing
    // does not use up the one ragdoll allowed per preparation.
    spawned = true;
    GameObject* waiting = ReadyAtCharacter(*ragdoll);
    GameObject& copy = waiting ? *waiting : CopyAtCharacter(*ragdoll);
    tmpRagdoll = copy;
    tmpBones = copy.GetComponent<RagdollBones>();
    // The order matters: the bones take the pose first, because Tumble measures their heights from
    // it, and the copy is shown last so that it begins moving with both pose and velocities in
    // place.
    SetRagdollRotations();
    Tumble(*character);
    character->SetActive(false);
    copy.SetActive(true);
}

void RagdollActivator::SetRagdollRotations() {
    rotations.resize(normalBones.size());
    for (std::size_t i = 0; i < normalBones.size(); ++i) {
        const GameObject* bone = normalBones[i].Get();
        // The identity rotation only holds the slot so that indices stay aligned; the loop below
        // skips a missing bone, which keeps the template's own rotation.
        rotations[i] = bone ? bone->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    RagdollBones* bones = tmpBones.Get();
    if (!bones) return;
    // Parents come before their children, so each bone turns its children with it first.
    const std::size_t count = std::min(rotations.size(), bones->bones.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* bone = bones->bones[i].Get();
        if (bone && normalBones[i].Alive()) bone->GetTransform().SetRotation(rotations[i]);
    }
}

void RagdollActivator::Tumble(const GameObject& character) {
    RagdollBones* bones = tmpBones.Get();
    // Written as a negated comparison, the height test rejects zero, negative and NaN values
    // before the division below.
    if (!bones || !(tumbleSpeed != 0.0f) || !(tumbleHeight > 0.0f)) return;
    const Transform& t = character.GetTransform();
    const glm::vec3 feet = t.Position();
    const glm::vec3 backward = -t.Forward();
    for (const Ref<GameObject>& bone : bones->bones) {
        GameObject* object = bone.Get();
        Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
        if (!body) continue;
        const float height = std::max(object->GetTransform().Position().y - feet.y, 0.0f);
        // Speed grows linearly with height, as in a rigid turn about the feet: with speed 3 and
        // height 5, a bone 2.5 above the feet gets 1.5 and one at or below them gets 0.
        body->velocity = backward * (tumbleSpeed * height / tumbleHeight);
    }
}

void RagdollActivator::FakeRagdoll() {
    GameObject* figure = fallingFakeRagdoll.Get();
    GameObject* character = sittingCharacter.Get();
    if (!figure || !character) return;
    GameObject& copy = CopyAtCharacter(*figure);
    tmpRagdoll = copy;
    // The gravity vector is used directly as a velocity, which equals the speed reached after one
    // second of free fall from rest.
    if (auto* body = copy.GetComponent<Rigidbody>()) body->velocity = PhysicsWorld::Of(GetScene()).Gravity();
    character->SetActive(false);
    copy.SetActive(true);
}

void RagdollActivator::Prepare() {
    for (const Ref<GameObject>& copy : copies) {
        // A level is prepared twice in a row: the second pass finds the copies already queued.
        if (GameObject* object = copy.Get(); object && !object->IsDestroyPending()) GetScene().Destroy(*object);
    }
    copies.clear();
    for (ReadyCopy& r : ready) {
        // A shown ready copy is switched off, not destroyed, and clearing its flag lets the next
        // fail pick it again.
        if (GameObject* copy = r.copy.Get(); copy && r.shown) copy->SetActive(false);
        r.shown = false;
    }
    tmpRagdoll.Reset();
    tmpBones.Reset();
    if (GameObject* character = sittingCharacter.Get()) character->SetActive(true);
    spawned = false;
}

}  // namespace pindrow
