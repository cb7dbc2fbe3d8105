// The ragdoll templates of the runner character models: for one built model, a physics ragdoll
// of capsules (pelvis, torso, head, upper and lower arms, thighs and shins) joined by cone-twist
// joints with anatomical limits, standing exactly where the model's limb objects stand and
// dressed in copies of the model's own limb meshes. Leans on the physics components, the render
// data and the props' RagdollBones.
#pragma once

#include <array>
#include <string>

#include "platform/core/ref.h"

namespace pindrow {

class GameObject;
class Scene;

struct RagdollStyle {
    // The bones' layer, named `layerName` when it has no name yet. Bones of this layer do not
    // collide with each other (the joints hold them together); they meet everything else.
    int layer = 24;
    std::string layerName = "Ragdoll";
    // Collider capsules are this share of the limb meshes' thickness, so resting limbs that touch
    // in the mesh do not start the fall pushing each other.
    float thickness = 0.85f;
    // Masses in kilograms.
    float pelvisMass = 3.0f;
    float chestMass = 4.0f;
    float headMass = 1.5f;
    float upperArmMass = 1.0f;
    float forearmMass = 0.8f;
    float thighMass = 2.0f;
    float shinMass = 1.5f;
    // Damping that lets the bodies settle without jitter.
    float drag = 0.05f;
    float angularDrag = 0.8f;
};

// How many bones a ragdoll template has, and how many of them follow a model's limbs.
constexpr int kRagdollBoneCount = 11;
constexpr int kRagdollPosedBones = 7;

// The model's limb objects whose world rotations the ragdoll's first bones take, in the order of
// the template's bones: "Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR". A missing limb
// leaves an empty handle.
std::array<Ref<GameObject>, kRagdollPosedBones> RagdollSourceBones(const GameObject& model);

// A template (in the scene's asset container) of the ragdoll of `model`, one of
// BuildCharacterModel's roots. Its root stands at the model's feet and carries a RagdollBones
// listing, parent before child: Pelvis, Chest, Head, UpperArmL, UpperArmR, ThighL, ThighR (posed
// from RagdollSourceBones), then ForearmL, ForearmR, ShinL, ShinR (which keep their straight rest
// pose under their posed parents, as the model's arms and legs are straight).
GameObject& BuildRagdollTemplate(Scene& scene, const GameObject& model, const RagdollStyle& style = {});

}  // namespace pindrow
