// Builds a ragdoll template from a built character model: each bone object sits at the model's
// limb joint with the limb's rest rotation, holds copies of the limb's meshes, a capsule sized
// from them, a dynamic body and a joint to its parent bone. The model's single-piece arms and
// legs are split at the elbow and knee.
#include "content/models/ragdoll_template.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/core/check.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "props/ragdoll_bones.h"

namespace pindrow {

namespace {

constexpr std::array<std::string_view, kRagdollPosedBones> kLimbPaths{
    "Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"};

// Swing limits about the joint's swing axis (the bone's x) and the third axis, and the twist.
struct Limits {
    float swing1, swing2, twist;
};

class RagdollBuilder {
public:
    RagdollBuilder(Scene& scene, const GameObject& model, const RagdollStyle& style) : scene(scene), model(model), style(style) {}

    GameObject& Build() {
        if (style.layer >= 0 && style.layer < kLayerCount && scene.layers.Name(style.layer).empty()) {
            scene.layers.SetName(style.layer, style.layerName);
        }
        PhysicsWorld::Of(scene).SetLayerCollision(style.layer, style.layer, false);
        GameObject& root = scene.CreateTemplate("Ragdoll " + model.Name());
        root.SetLayer(style.layer);

        const GameObject* hips = Limb(0);
        const GameObject* torso = Limb(1);
        const GameObject* head = Limb(2);
        GameObject& pelvis = Bone("Pelvis", root, hips, style.pelvisMass);
        CopyParts(*hips, pelvis, {"Pelvis", "Skirt"});
        CapsuleFrom(pelvis, hips->FindChild("Pelvis"), 0);

        GameObject& chest = Bone("Chest", pelvis, torso, style.chestMass);
        CopyParts(*torso, chest, {"Chest", "Shoulders", "Neck"});
        CapsuleFrom(chest, torso->FindChild("Chest"), 1);
        Joint(chest, pelvis, {0.0f, 1.0f, 0.0f}, {20.0f, 20.0f, 15.0f});

        GameObject& skull = Bone("Head", chest, head, style.headMass);
        CopyParts(*head, skull, {"Skull", "EyeL", "EyeR", "LongHair", "ShortHair", "Undercut"});
        CapsuleFrom(skull, head->FindChild("Skull"), 1);
        Joint(skull, chest, {0.0f, 1.0f, 0.0f}, {35.0f, 35.0f, 40.0f});

        std::array<GameObject*, 2> upperArms{}, forearms{}, thighs{}, shins{};
        for (int side = 0; side < 2; ++side) {
            const auto s = static_cast<std::size_t>(side);
            const char* suffix = side == 0 ? "L" : "R";
            const GameObject* arm = Limb(3 + side);
            upperArms[s] = &Bone(std::string("UpperArm") + suffix, chest, arm, style.upperArmMass);
            CopyParts(*arm, *upperArms[s], {"UpperArm", "Deltoid"});
            const GameObject* upperPart = arm->FindChild("UpperArm");
            CapsuleFrom(*upperArms[s], upperPart, 1);
            Joint(*upperArms[s], chest, {0.0f, -1.0f, 0.0f}, {80.0f, 80.0f, 45.0f});
            // The elbow: the upper arm's mesh hangs centred between the shoulder and the elbow.
            const glm::vec3 elbow = upperPart ? 2.0f * upperPart->GetTransform().LocalPosition() : glm::vec3(0.0f, -0.7f, 0.0f);
            forearms[s] = &Bone(std::string("Forearm") + suffix, *upperArms[s], nullptr, style.forearmMass, elbow);
            CopyParts(*arm, *forearms[s], {"Forearm", "Hand"}, elbow);
            CapsuleFrom(*forearms[s], arm->FindChild("Forearm"), 1, elbow);
            // The elbow bends about the bone's x only.
            Joint(*forearms[s], *upperArms[s], {0.0f, -1.0f, 0.0f}, {75.0f, 8.0f, 10.0f});

            const GameObject* leg = Limb(5 + side);
            thighs[s] = &Bone(std::string("Thigh") + suffix, pelvis, leg, style.thighMass);
            Joint(*thighs[s], pelvis, {0.0f, -1.0f, 0.0f}, {70.0f, 30.0f, 20.0f});
            shins[s] = &SplitLeg(*leg, *thighs[s], suffix);
            Joint(*shins[s], *thighs[s], {0.0f, -1.0f, 0.0f}, {75.0f, 5.0f, 5.0f});
        }

        RagdollBones& bones = root.AddComponent<RagdollBones>();
        for (GameObject* b : {&pelvis, &chest, &skull, upperArms[0], upperArms[1], thighs[0], thighs[1], forearms[0], forearms[1],
                              shins[0], shins[1]}) {
            bones.bones.emplace_back(*b);
        }
        return root;
    }

private:
    const GameObject* Limb(int index) const {
        const GameObject* limb = model.FindChild(kLimbPaths[static_cast<std::size_t>(index)]);
        if (!limb) MisuseFatal("BuildRagdollTemplate: the model has no limb \"" + std::string(kLimbPaths[static_cast<std::size_t>(index)]) +
                               "\"; pass a root made by BuildCharacterModel");
        return limb;
    }

    // A bone at `limb`'s local placement (or at `offset` with no rotation when there is none).
    GameObject& Bone(const std::string& name, GameObject& parent, const GameObject* limb, float mass, glm::vec3 offset = glm::vec3(0.0f)) {
        GameObject& bone = scene.CreateObject(name, &parent);
        bone.SetLayer(style.layer);
        if (limb) {
            bone.GetTransform().SetLocalPosition(limb->GetTransform().LocalPosition());
            bone.GetTransform().SetLocalRotation(limb->GetTransform().LocalRotation());
        } else {
            bone.GetTransform().SetLocalPosition(offset);
        }
        Rigidbody& body = bone.AddComponent<Rigidbody>();
        body.mass = mass;
        body.drag = style.drag;
        body.angularDrag = style.angularDrag;
        return bone;
    }

    // Copies the named children of `limb` under `bone`, moved up by `offset` (the bone's place
    // below the limb's joint).
    void CopyParts(const GameObject& limb, GameObject& bone, std::initializer_list<std::string_view> names,
                   glm::vec3 offset = glm::vec3(0.0f)) {
        for (std::string_view name : names) {
            const GameObject* part = limb.FindChild(name);
            if (!part) continue;
            GameObject& copy = scene.Copy(*part, &bone);
            copy.GetTransform().SetLocalPosition(copy.GetTransform().LocalPosition() - offset);
            SetLayerBelow(copy);
        }
    }

    void SetLayerBelow(GameObject& object) {
        object.SetLayer(style.layer);
        for (int i = 0; i < object.ChildCount(); ++i) SetLayerBelow(object.Child(i));
    }

    // A capsule along `axis` matching the mesh of `part` (placed relative to the bone's joint by
    // its local position minus `offset`).
    void CapsuleFrom(GameObject& bone, const GameObject* part, int axis, glm::vec3 offset = glm::vec3(0.0f)) {
        const MeshRenderer* renderer = part ? part->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer || !renderer->SharedMesh()) return;
        const Bounds bounds = renderer->SharedMesh()->GetBounds();
        const glm::vec3 size = bounds.Size();
        const glm::vec3 across = axis == 0 ? glm::vec3(size.y, size.z, 0.0f) : glm::vec3(size.x, size.z, 0.0f);
        CapsuleCollider& capsule = bone.AddComponent<CapsuleCollider>();
        capsule.direction = axis;
        capsule.radius = 0.5f * std::min(across.x, across.y) * style.thickness;
        capsule.height = axis == 0 ? size.x : size.y;
        capsule.center = part->GetTransform().LocalPosition() - offset + part->GetTransform().LocalRotation() * bounds.Center();
    }

    // The model's leg is one capsule: its upper half dresses the thigh and its lower half, with
    // the shoes, the shin, which hangs from the knee at the capsule's middle.
    GameObject& SplitLeg(const GameObject& leg, GameObject& thigh, const char* suffix) {
        const GameObject* part = leg.FindChild("Leg");
        const MeshRenderer* renderer = part ? part->GetComponent<MeshRenderer>() : nullptr;
        glm::vec3 centre{0.0f, -1.0f, 0.0f};
        float radius = 0.2f, length = 2.0f;
        std::shared_ptr<Material> material;
        if (renderer && renderer->SharedMesh()) {
            const glm::vec3 size = renderer->SharedMesh()->GetBounds().Size();
            centre = part->GetTransform().LocalPosition();
            radius = 0.5f * size.x;
            length = size.y;
            material = renderer->SharedMaterial();
        }
        const glm::vec3 knee{0.0f, centre.y, 0.0f};
        const float half = 0.5f * length;
        // Each half with a cap's overlap at the knee, so the bent leg shows no gap.
        auto mesh = MeshBuilder::Capsule(radius, half + radius, 16, 4);
        Dress(thigh, "Leg", mesh, material, {centre.x, centre.y + 0.5f * half, centre.z});
        Capsule(thigh, radius, half, {centre.x, centre.y + 0.5f * half, centre.z});

        GameObject& shin = Bone(std::string("Shin") + suffix, thigh, nullptr, style.shinMass, knee);
        Dress(shin, "Leg", mesh, material, {centre.x, -0.5f * half, centre.z});
        Capsule(shin, radius, half, {centre.x, -0.5f * half, centre.z});
        CopyParts(leg, shin, {std::string("Sneaker") + suffix, std::string("HighHeel") + suffix}, knee);
        return shin;
    }

    void Dress(GameObject& bone, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at) {
        GameObject& o = scene.CreateObject(name, &bone);
        o.SetLayer(style.layer);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    void Capsule(GameObject& bone, float radius, float height, glm::vec3 at) {
        CapsuleCollider& capsule = bone.AddComponent<CapsuleCollider>();
        capsule.radius = radius * style.thickness;
        capsule.height = height;
        capsule.center = at;
    }

    // A cone-twist joint at the bone's origin to `parent`, twisting about `axis` (along the bone).
    void Joint(GameObject& bone, GameObject& parent, glm::vec3 axis, Limits limits) {
        CharacterJoint& joint = bone.AddComponent<CharacterJoint>();
        joint.connectedBody = parent.GetComponent<Rigidbody>();
        joint.axis = axis;
        joint.swingAxis = {1.0f, 0.0f, 0.0f};
        joint.swingLimit1 = limits.swing1;
        joint.swingLimit2 = limits.swing2;
        joint.twistLimit = limits.twist;
    }

    Scene& scene;
    const GameObject& model;
    const RagdollStyle& style;
};

}  // namespace

std::array<Ref<GameObject>, kRagdollPosedBones> RagdollSourceBones(const GameObject& model) {
    std::array<Ref<GameObject>, kRagdollPosedBones> bones{};
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i] = model.FindChild(kLimbPaths[i]);
    return bones;
}

GameObject& BuildRagdollTemplate(Scene& scene, const GameObject& model, const RagdollStyle& style) {
    return RagdollBuilder(scene, model, style).Build();
}

}  // namespace pindrow
