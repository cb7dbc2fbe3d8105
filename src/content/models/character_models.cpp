// Builds the character models limb by limb. Each limb object sits at its joint and its meshes hang
// below it as child objects, so the animator's rotations swing whole limbs; hair hangs off the
// "Head", the shoes off the legs. Left is -x and the model faces +z.
#include "content/models/character_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/transformable_character.h"
#include "content/models/model_meshes.h"
#include "platform/animation/animator.h"
#include "platform/animation/character_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {

namespace {

using State = CharacterStats::CharacterState;

bool IsMan(State s) { return static_cast<int>(s) <= static_cast<int>(State::ManMuscleSaya); }
bool IsMuscular(State s) {
    return s == State::ManMuscle || s == State::ManMuscleSaya || s == State::WomanMuscle || s == State::WomanMuscleSaya;
}
bool WearsSkirt(State s) { return static_cast<int>(s) % 2 == 1; }

const BodyShape& BodyOf(const ModelStyle& style, State s) {
    if (IsMan(s)) return IsMuscular(s) ? style.manMuscle : style.man;
    return IsMuscular(s) ? style.womanMuscle : style.woman;
}

float HeadHeight(const ModelStyle& style, State s) { return IsMan(s) ? style.manHeadSize.y : 2.0f * style.womanHeadRadius; }
// The radius the hair is sized by.
float HeadRadius(const ModelStyle& style, State s) { return IsMan(s) ? 0.5f * style.manHeadSize.x : style.womanHeadRadius; }

const char* StateName(State s) {
    switch (s) {
        case State::ManNoMuscle: return "ManNoMuscle";
        case State::ManNoMuscleSaya: return "ManNoMuscleSaya";
        case State::ManMuscle: return "ManMuscle";
        case State::ManMuscleSaya: return "ManMuscleSaya";
        case State::WomanMuscle: return "WomanMuscle";
        case State::WomanMuscleSaya: return "WomanMuscleSaya";
        case State::WomanNoMuscle: return "WomanNoMuscle";
        case State::WomanNoMuscleSaya: return "WomanNoMuscleSaya";
    }
    return "Character";
}

// One model under construction: its materials, and helpers that create objects on its layer.
class ModelBuilder {
public:
    ModelBuilder(Scene& scene, State state, const ModelStyle& style)
        : scene(scene), state(state), style(style), body(BodyOf(style, state)) {
        const std::string prefix = std::string(StateName(state)) + " ";
        skin = std::make_shared<Material>(prefix + "Skin", style.skin);
        shirt = std::make_shared<Material>(prefix + "Shirt", IsMan(state) ? style.manShirt : style.womanShirt);
        trousers = std::make_shared<Material>(prefix + "Trousers", style.trousers);
        skirt = std::make_shared<Material>(prefix + "Skirt", style.skirt);
        eyes = std::make_shared<Material>(prefix + "Eyes", style.eyes);
        sole = std::make_shared<Material>(prefix + "Sneaker Sole", style.sneakerSole);
        upper = std::make_shared<Material>(prefix + "Sneaker", style.sneakerUpper);
        heel = std::make_shared<Material>(prefix + "High Heel", style.heelShoe);
        hair = std::make_shared<Material>(prefix + "Hair", style.hair);
    }

    GameObject& Build(GameObject* parent, std::shared_ptr<const AnimatorController> controller) {
        if (style.layer >= 0 && style.layer < kLayerCount && scene.layers.Name(style.layer).empty()) {
            scene.layers.SetName(style.layer, style.layerName);
        }
        GameObject& root = Object(StateName(state), parent, {});
        root.SetActive(false);
        // First child: the drag steering's ground test point.
        Object("GroundCheck", &root, {0.0f, style.groundCheckHeight, 0.0f});

        GameObject& hips = Object("Hips", &root, {0.0f, style.hipHeight, 0.0f});
        BuildHips(hips);
        GameObject& torso = Object("Torso", &hips, {0.0f, style.waistAboveHips, 0.0f});
        BuildTorso(torso);
        GameObject& head = Object("Head", &torso, {0.0f, style.torsoHeight + style.neckHeight, 0.0f});
        BuildHead(head);
        const float shoulderX = 0.5f * body.shoulderWidth - style.shoulderInset * body.shoulderRadius;
        const float shoulderY = style.torsoHeight - body.shoulderRadius;
        BuildArm(Object("ArmL", &torso, {-shoulderX, shoulderY, 0.0f}), -1.0f);
        BuildArm(Object("ArmR", &torso, {shoulderX, shoulderY, 0.0f}), 1.0f);
        const float legX = style.legSpacingShare * body.hipWidth;
        BuildLeg(Object("LegL", &hips, {-legX, 0.0f, 0.0f}));
        BuildLeg(Object("LegR", &hips, {legX, 0.0f, 0.0f}));

        if (!controller) controller = MakeCharacterController();
        Animator& animator = root.AddComponent<Animator>(std::move(controller));
        CapsuleCollider& collider = root.AddComponent<CapsuleCollider>();
        collider.radius = style.colliderRadius;
        collider.height = style.colliderHeight;
        collider.center = {0.0f, 0.5f * style.colliderHeight, 0.0f};
        Rigidbody& rigidbody = root.AddComponent<Rigidbody>();
        rigidbody.isKinematic = true;
        rigidbody.useGravity = style.useGravity;
        rigidbody.freezeRotation = true;

        TransformableCharacter& character = root.AddComponent<TransformableCharacter>();
        character.animator = animator;
        character.longHair = *longHair;
        character.shortHair = *shortHair;
        character.lesbianHair = *lesbianHair;
        for (MeshRenderer* r : hairRenderers) character.hairMesh.emplace_back(*r);
        for (GameObject* o : heels) character.highHeels.emplace_back(*o);
        for (GameObject* o : sneakers) character.sneaker.emplace_back(*o);
        character.startSpeed = style.startSpeed;
        character.state = state;
        // The look this model starts with matches what is shown: long hair, sneakers.
        character.characterStats.hairType = HairType::LongHair;
        character.characterStats.heels = false;
        character.characterStats.hairColMat = hair;
        character.OnValuesEdited();
        return root;
    }

private:
    GameObject& Object(std::string name, GameObject* parent, glm::vec3 localPosition, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = scene.CreateObject(std::move(name), parent);
        o.SetLayer(style.layer);
        o.GetTransform().SetLocalPosition(localPosition);
        if (euler != glm::vec3(0.0f)) o.GetTransform().SetLocalEulerAngles(euler);
        return o;
    }
    MeshRenderer& Part(std::string name, GameObject& parent, glm::vec3 localPosition, std::shared_ptr<Mesh> mesh,
                       const std::shared_ptr<Material>& material, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = Object(std::move(name), &parent, localPosition, euler);
        return o.AddComponent<MeshRenderer>(std::move(mesh), material);
    }
    MeshRenderer& HairPart(std::string name, GameObject& parent, glm::vec3 localPosition, std::shared_ptr<Mesh> mesh,
                           glm::vec3 euler = glm::vec3(0.0f)) {
        MeshRenderer& r = Part(std::move(name), parent, localPosition, std::move(mesh), hair, euler);
        hairRenderers.push_back(&r);
        return r;
    }
    std::shared_ptr<Mesh> Sphere(float radius) const { return MeshBuilder::Sphere(radius, style.segments, style.rings); }
    std::shared_ptr<Mesh> Capsule(float radius, float length) const {
        return MeshBuilder::Capsule(radius, std::max(length, 2.0f * radius), style.segments, style.rings / 2);
    }
    std::shared_ptr<Mesh> Rounded(glm::vec3 size, float radius) const {
        return MeshBuilder::RoundedBox(size, radius, style.roundingSteps);
    }

    void BuildHips(GameObject& hips) {
        const bool saya = WearsSkirt(state);
        Part("Pelvis", hips, {0.0f, style.pelvisRise, 0.0f},
             Rounded({body.hipWidth, style.pelvisHeight, body.waistDepth + style.pelvisExtraDepth}, style.pelvisRounding),
             saya ? skirt : trousers);
        if (saya) {
            const float top = 0.5f * body.hipWidth + style.skirtTopOverhang;
            const float bottom = 0.5f * body.hipWidth + style.skirtFlare;
            Part("Skirt", hips, {0.0f, style.skirtTop - 0.5f * style.skirtLength, 0.0f},
                 ModelMeshes::Frustum(bottom, top, style.skirtLength, style.skirtDepthScale, style.segments * 2), skirt);
        }
    }

    void BuildTorso(GameObject& torso) {
        Part("Chest", torso, {0.0f, 0.5f * style.torsoHeight, 0.0f},
             ModelMeshes::TaperedBox({body.shoulderWidth, style.torsoHeight, body.chestDepth}, body.waistWidth,
                                     body.waistDepth, style.torsoRounding, style.roundingSteps),
             shirt);
        // A bar across the top rounds the shoulders off (a capsule laid along x).
        Part("Shoulders", torso, {0.0f, style.torsoHeight - body.shoulderRadius, 0.0f},
             Capsule(body.shoulderRadius, body.shoulderWidth), shirt, {0.0f, 0.0f, 90.0f});
        const float neckLength = style.neckHeight + style.neckOverlap;
        Part("Neck", torso, {0.0f, style.torsoHeight + style.neckHeight - 0.5f * neckLength, 0.0f},
             MeshBuilder::Cylinder(body.neckRadius, neckLength, style.segments), skin);
    }

    void BuildHead(GameObject& head) {
        const float height = HeadHeight(style, state);
        const float r = HeadRadius(style, state);
        const glm::vec3 centre{0.0f, 0.5f * height, 0.0f};
        float front = style.womanHeadRadius;
        if (IsMan(state)) {
            Part("Skull", head, centre, Rounded(style.manHeadSize, style.manHeadRounding), skin);
            front = 0.5f * style.manHeadSize.z;
        } else {
            Part("Skull", head, centre, Sphere(style.womanHeadRadius), skin);
        }
        const float eyeY = style.eyeHeight * height;
        const float eyeZ = front - 0.5f * style.eyeRadius;
        auto eye = Sphere(style.eyeRadius);
        Part("EyeL", head, {-style.eyeSpacing, eyeY, eyeZ}, eye, eyes);
        Part("EyeR", head, {style.eyeSpacing, eyeY, eyeZ}, eye, eyes);

        // Long: a cap and a fall of hair down the back past the shoulders, with a lock on each side.
        longHair = &Object("LongHair", &head, centre);
        HairPart("Cap", *longHair, style.longCapOffset * r, Sphere(style.longCapScale * r));
        const glm::vec3 fall = style.longFallSize * r;
        const float fallBack = std::max(style.longFallBack * r, 0.5f * body.chestDepth + style.longFallClearance * fall.z);
        HairPart("Fall", *longHair, {0.0f, -style.longFallDrop * r, -fallBack},
                 Rounded(fall, style.longFallRounding * r));
        auto lock = Capsule(style.longLockRadius * r, style.longLockLength * r);
        const float lockX = (1.0f - 0.5f * style.longLockRadius) * r;
        HairPart("LockL", *longHair, {-lockX, -style.longLockDrop * r, -style.longLockBack * r}, lock);
        HairPart("LockR", *longHair, {lockX, -style.longLockDrop * r, -style.longLockBack * r}, lock);

        // Short: a close cap.
        shortHair = &Object("ShortHair", &head, centre);
        HairPart("Cap", *shortHair, style.shortCapOffset * r, Sphere(style.shortCapScale * r));
        shortHair->SetActive(false);

        // Undercut: the sides stay bare; a tall top and a fringe swept down toward +x.
        lesbianHair = &Object("Undercut", &head, centre);
        HairPart("Top", *lesbianHair, {0.0f, style.undercutTopRise * r, 0.0f},
                 Rounded(style.undercutTopSize * r, style.undercutTopRounding * r));
        HairPart("Fringe", *lesbianHair, style.undercutFringeOffset * r,
                 Capsule(style.undercutFringeRadius * r, style.undercutFringeLength * r),
                 {style.undercutFringeForward, 0.0f, style.undercutFringeTilt});
        lesbianHair->SetActive(false);
    }

    void BuildArm(GameObject& arm, float side) {
        // Rest pose: hanging a little away from the body.
        arm.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side * style.armSpreadDegrees});
        const float upperLength = style.upperArmShare * style.armLength;
        const float lowerLength = style.armLength - upperLength;
        const float forearm = style.forearmShare * body.armRadius;
        Part("UpperArm", arm, {0.0f, -0.5f * upperLength, 0.0f}, Capsule(body.armRadius, upperLength + 2.0f * body.armRadius),
             body.bareArms ? skin : shirt);
        Part("Forearm", arm, {0.0f, -upperLength - 0.5f * lowerLength, 0.0f}, Capsule(forearm, lowerLength + 2.0f * forearm), skin);
        Part("Hand", arm, {0.0f, -style.armLength, 0.0f}, Sphere(style.handRadiusScale * forearm), skin);
        if (body.deltoidRadius > 0.0f) {
            Part("Deltoid", arm, {0.0f, -body.deltoidDrop * body.deltoidRadius, 0.0f}, Sphere(body.deltoidRadius), skin);
        }
    }

    void BuildLeg(GameObject& leg) {
        const float top = style.legTopOverlap;
        const float bottom = -(style.hipHeight - style.legBottomGap);
        Part("Leg", leg, {0.0f, 0.5f * (top + bottom), 0.0f}, Capsule(body.legRadius, top - bottom),
             WearsSkirt(state) ? skin : trousers);
        const char* suffix = &leg.Name()[3];  // "L" or "R"
        const glm::vec3 ground{0.0f, -style.hipHeight, 0.0f};

        GameObject& sneaker = Object(std::string("Sneaker") + suffix, &leg, ground);
        const glm::vec3 soleSize = style.sneakerSoleSize;
        const glm::vec3 upperSize = style.sneakerUpperSize;
        Part("Sole", sneaker, {0.0f, 0.5f * soleSize.y, style.sneakerToe}, Rounded(soleSize, style.sneakerSoleRounding), sole);
        Part("Upper", sneaker, {0.0f, soleSize.y + 0.5f * upperSize.y - style.sneakerSoleRounding, style.sneakerToe - style.sneakerUpperBack},
             Rounded(upperSize, style.sneakerUpperRounding), upper);
        sneakers.push_back(&sneaker);

        GameObject& heelShoe = Object(std::string("HighHeel") + suffix, &leg, ground);
        // The shoe slopes from the raised heel down to the toe on the ground.
        const glm::vec3 shoe = style.heelShoeSize;
        const float tilt = std::asin(std::clamp(style.heelRise / shoe.z, 0.0f, 0.9f));
        const float centreY = 0.5f * style.heelRise + 0.5f * shoe.y * std::cos(tilt);
        Part("Shoe", heelShoe, {0.0f, centreY, style.sneakerToe}, Rounded(shoe, style.heelShoeRounding), heel,
             {glm::degrees(tilt), 0.0f, 0.0f});
        const float backZ = style.sneakerToe - 0.5f * shoe.z * std::cos(tilt) + style.heelPinInset * style.heelPinRadius;
        Part("Heel", heelShoe, {0.0f, 0.5f * style.heelRise, backZ},
             MeshBuilder::Cylinder(style.heelPinRadius, style.heelRise, style.segments), heel);
        Part("Strap", heelShoe, {0.0f, style.heelRise + style.heelStrapRise, 0.0f},
             MeshBuilder::Cylinder(style.heelStrapScale * body.legRadius, style.heelStrapHeight, style.segments), heel);
        heelShoe.SetActive(false);
        heels.push_back(&heelShoe);
    }

    Scene& scene;
    State state;
    const ModelStyle& style;
    const BodyShape& body;
    std::shared_ptr<Material> skin, shirt, trousers, skirt, eyes, sole, upper, heel, hair;
    GameObject* longHair = nullptr;
    GameObject* shortHair = nullptr;
    GameObject* lesbianHair = nullptr;
    std::vector<MeshRenderer*> hairRenderers;
    std::vector<GameObject*> heels;
    std::vector<GameObject*> sneakers;
};

}  // namespace

GameObject& BuildCharacterModel(Scene& scene, CharacterStats::CharacterState state, GameObject* parent, const ModelStyle& style,
                                std::shared_ptr<const AnimatorController> controller) {
    return ModelBuilder(scene, state, style).Build(parent, std::move(controller));
}

std::array<GameObject*, 8> BuildAllCharacterModels(Scene& scene, GameObject* parent, const ModelStyle& style) {
    std::shared_ptr<const AnimatorController> controller = MakeCharacterController();
    std::array<GameObject*, 8> models{};
    for (int s = 0; s < 8; ++s) {
        models[static_cast<std::size_t>(s)] = &BuildCharacterModel(scene, static_cast<State>(s), parent, style, controller);
    }
    return models;
}

float HeadTopHeight(const ModelStyle& style, CharacterStats::CharacterState state) {
    return style.hipHeight + style.waistAboveHips + style.torsoHeight + style.neckHeight + HeadHeight(style, state);
}

float HairAllowance(const ModelStyle& style, CharacterStats::CharacterState state) {
    const float r = HeadRadius(style, state);
    const float centre = 0.5f * HeadHeight(style, state);
    const float undercut = centre + (style.undercutTopRise + 0.5f * style.undercutTopSize.y) * r;
    const float longCap = centre + (style.longCapOffset.y + style.longCapScale) * r;
    const float shortCap = centre + (style.shortCapOffset.y + style.shortCapScale) * r;
    return std::max({undercut, longCap, shortCap}) - HeadHeight(style, state);
}

}  // namespace pindrow
