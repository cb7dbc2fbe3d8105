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

// Compares positions in the enum, so each man state must be numbered no higher than
// `ManMuscleSaya` and each woman state above it.
bool IsMan(State s) { return static_cast<int>(s) <= static_cast<int>(State::ManMuscleSaya); }
bool IsMuscular(State s) {
    return s == State::ManMuscle || s == State::ManMuscleSaya || s == State::WomanMuscle || s == State::WomanMuscleSaya;
}
// Relies on the enum giving the Saya states the odd values. A state inserted in the middle would
// swap skirts and trousers for those after it.
bool WearsSkirt(State s) { return static_cast<int>(s) % 2 == 1; }

// Returns a reference into `style`, not a copy, so the style must outlive whoever keeps the
// result.
const BodyShape& BodyOf(const ModelStyle& style, State s) {
    if (IsMan(s)) return IsMuscular(s) ? style.manMuscle : style.man;
    return IsMuscular(s) ? style.womanMuscle : style.woman;
}

float HeadHeight(const ModelStyle& style, State s) { return IsMan(s) ? style.manHeadSize.y : 2.0f * style.womanHeadRadius; }
// The radius the hair is sized by.
float HeadRadius(const ModelStyle& style, State s) { return IsMan(s) ? 0.5f * style.manHeadSize.x : style.womanHeadRadius; }

// The name serves both as the root object's name and as the prefix of its material names. The last
// return covers a value outside the enum.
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
    // The builder keeps references to the scene, the style and the body inside it, so it must not
    // outlive them. Each builder creates its own set of materials, so a change to one model's
    // material leaves the other models alone.
    ModelBuilder(Scene& scene, State state, const ModelStyle& style)
        : scene(scene), state(state), style(style), body(BodyOf(style, state)) {
        const std::string prefix = std::string(StateName(state)) + " ";
        skin = std::make_shared<Material>(prefix + "Skin", style.skin);
        shirt = std::make_shared<Material>(prefix + "Shirt", IsMan(state) ? style.manShirt : style.womanShirt);
        trousers = std::make_shared<Material>(prefix + "Trousers", style.trousers);
        skirt = std::make_shared<Material>(prefix + "Skirt", style.skirt);
        eyes = std::make_shared<Material>(prefix + "Eyes", style.eyes);
        glint = std::make_shared<Material>(prefix + "Glint", style.glint);
        brows = std::make_shared<Material>(prefix + "Brows", style.brows);
        mouth = std::make_shared<Material>(prefix + "Mouth", IsMan(state) ? style.manMouth : style.womanMouth);
        blush = std::make_shared<Material>(prefix + "Blush", style.blush);
        skirtBand = std::make_shared<Material>(prefix + "Skirt Band", style.skirtBand);
        sole = std::make_shared<Material>(prefix + "Sneaker Sole", style.sneakerSole);
        upper = std::make_shared<Material>(prefix + "Sneaker", style.sneakerUpper);
        heel = std::make_shared<Material>(prefix + "High Heel", style.heelShoe);
        hair = std::make_shared<Material>(prefix + "Hair", style.hair);
        // The full set gets the rim light, including materials this state never shows, such as the
        // skirt on a model in trousers. A new material has to be added to this list too.
        for (Material* m : {skin.get(), shirt.get(), trousers.get(), skirt.get(), eyes.get(), glint.get(), brows.get(), mouth.get(),
                            blush.get(), skirtBand.get(), sole.get(), upper.get(), heel.get(), hair.get()}) {
            m->rimLight = style.rimLight;
        }
    }

    // Assembles the hierarchy first and the components last, because the character component is
    // wired to the hair and shoes that `BuildHead` and `BuildLeg` record. The root is returned
    // inactive, so the caller has to switch on the model it wants to show.
    GameObject& Build(GameObject* parent, std::shared_ptr<const AnimatorController> controller) {
        // Names the layer only when it has no name yet, so an existing name is kept and later
        // models skip this. The range test comes first, so the lookup never sees an index outside
        // the layers.
        if (style.layer >= 0 && style.layer < kLayerCount && scene.layers.Name(style.layer).empty()) {
            scene.layers.SetName(style.layer, style.layerName);
        }
        GameObject& root = Object(StateName(state), parent, {});
        // Switched off before limbs and components are added, so the half-built model is never
        // active itself.
        root.SetActive(false);
        // First child: the drag steering's ground test point.
        Object("GroundCheck", &root, {0.0f, style.groundCheckHeight, 0.0f});

        // Each joint is placed relative to the one above it in the hierarchy: hips over the
        // ground, torso over hips, head over torso. `HeadTopHeight` adds up the same offsets, so a
        // joint moved here must be moved there as well.
        GameObject& hips = Object("Hips", &root, {0.0f, style.hipHeight, 0.0f});
        BuildHips(hips);
        GameObject& torso = Object("Torso", &hips, {0.0f, style.waistAboveHips, 0.0f});
        BuildTorso(torso);
        GameObject& head = Object("Head", &torso, {0.0f, style.torsoHeight + style.neckHeight, 0.0f});
        BuildHead(head);
        // Pulls the arm joint in from the shoulder's edge by a share of the shoulder radius. A
        // width of 1.0, an inset of 0.5 and a radius of 0.2 give 0.5 - 0.1 = 0.4.
        const float shoulderX = 0.5f * body.shoulderWidth - style.shoulderInset * body.shoulderRadius;
        // The same height as the centre line of the "Shoulders" bar, so the arms turn about the
        // middle of its rounding.
        const float shoulderY = style.torsoHeight - body.shoulderRadius;
        BuildArm(Object("ArmL", &torso, {-shoulderX, shoulderY, 0.0f}), -1.0f);
        BuildArm(Object("ArmR", &torso, {shoulderX, shoulderY, 0.0f}), 1.0f);
        const float legX = style.legSpacingShare * body.hipWidth;
        BuildLeg(Object("LegL", &hips, {-legX, 0.0f, 0.0f}));
        BuildLeg(Object("LegR", &hips, {legX, 0.0f, 0.0f}));

        // A caller building several models can pass one controller to share; without one the model
        // gets its own.
        if (!controller) controller = MakeCharacterController();
        Animator& animator = root.AddComponent<Animator>(std::move(controller));
        CapsuleCollider& collider = root.AddComponent<CapsuleCollider>();
        collider.radius = style.colliderRadius;
        collider.height = style.colliderHeight;
        // Raised by half its height, because the root's origin is at the feet and not at the
        // middle of the body.
        collider.center = {0.0f, 0.5f * style.colliderHeight, 0.0f};
        Rigidbody& rigidbody = root.AddComponent<Rigidbody>();
        rigidbody.isKinematic = true;
        rigidbody.useGravity = style.useGravity;
        rigidbody.freezeRotation = true;

        TransformableCharacter& character = root.AddComponent<TransformableCharacter>();
        character.animator = animator;
        // These three pointers are null until `BuildHead` has run, so this must stay after the
        // head is built.
        character.longHair = *longHair;
        character.shortHair = *shortHair;
        character.lesbianHair = *lesbianHair;
        // Holds the parts of all three hairstyles, hidden ones included, so a recolouring can
        // reach them all.
        for (MeshRenderer* r : hairRenderers) character.hairMesh.emplace_back(*r);
        // Heels and sneakers are both listed left first, because `LegL` is built before `LegR`.
        for (GameObject* o : heels) character.highHeels.emplace_back(*o);
        for (GameObject* o : sneakers) character.sneaker.emplace_back(*o);
        character.startSpeed = style.startSpeed;
        character.state = state;
        // The look this model starts with matches what is shown: long hair, sneakers.
        character.characterStats.hairType = HairType::LongHair;
        character.characterStats.heels = false;
        // The very material the hair parts were created with, not a copy.
        character.characterStats.hairColMat = hair;
        // Called last, once the references, the state and the starting look are all filled in.
        character.OnValuesEdited();
        return root;
    }

private:
    // Every object of the model is made here, which is what puts them all on the style's layer.
    // The rotation is only written when one is asked for.
    GameObject& Object(std::string name, GameObject* parent, glm::vec3 localPosition, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = scene.CreateObject(std::move(name), parent);
        o.SetLayer(style.layer);
        o.GetTransform().SetLocalPosition(localPosition);
        if (euler != glm::vec3(0.0f)) o.GetTransform().SetLocalEulerAngles(euler);
        return o;
    }
    // Gives each mesh an object of its own, so a part can be moved, turned or scaled without
    // affecting its joint. The mesh is shared, so the left and right parts can use the same one.
    MeshRenderer& Part(std::string name, GameObject& parent, glm::vec3 localPosition, std::shared_ptr<Mesh> mesh,
                       const std::shared_ptr<Material>& material, glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = Object(std::move(name), &parent, localPosition, euler);
        return o.AddComponent<MeshRenderer>(std::move(mesh), material);
    }
    // Hair has to be added through here and not through `Part`, or it would be missing from the
    // character's `hairMesh` list.
    MeshRenderer& HairPart(std::string name, GameObject& parent, glm::vec3 localPosition, std::shared_ptr<Mesh> mesh,
                           glm::vec3 euler = glm::vec3(0.0f)) {
        MeshRenderer& r = Part(std::move(name), parent, localPosition, std::move(mesh), hair, euler);
        hairRenderers.push_back(&r);
        return r;
    }
    std::shared_ptr<Mesh> Sphere(float radius) const { return MeshBuilder::Sphere(radius, style.segments, style.rings); }
    // A small sphere for the face's details: a coarser grid is plenty at their size.
    std::shared_ptr<Mesh> Dot(float radius) const {
        // Half the style's grid, but never under 6 by 4, so a coarse style still gives a round
        // shape. 16 segments and 8 rings become 8 and 4; 10 segments become 6, not 5.
        return MeshBuilder::Sphere(radius, std::max(style.segments / 2, 6), std::max(style.rings / 2, 4));
    }
    std::shared_ptr<Mesh> Capsule(float radius, float length) const {
        // The length is raised to at least the diameter, since a capsule cannot be shorter than
        // its two round ends. Radius 0.2 with length 0.3 is built as 0.4.
        return MeshBuilder::Capsule(radius, std::max(length, 2.0f * radius), style.segments, style.rings / 2);
    }
    std::shared_ptr<Mesh> SmallCapsule(float radius, float length) const {
        return MeshBuilder::Capsule(radius, std::max(length, 2.0f * radius), std::max(style.segments / 2, 6), 2);
    }
    std::shared_ptr<Mesh> Rounded(glm::vec3 size, float radius) const {
        return MeshBuilder::RoundedBox(size, radius, style.roundingSteps);
    }
    std::shared_ptr<Mesh> ShoePart(glm::vec3 size, float radius) const {
        return MeshBuilder::RoundedBox(size, radius, style.shoeRoundingSteps);
    }
    // Scales the part's own object and not the mesh, so others sharing the mesh keep their size.
    // Returns the renderer so that it can wrap a call to `Part`.
    static MeshRenderer& Scaled(MeshRenderer& r, glm::vec3 scale) {
        r.GetTransform().SetLocalScale(scale);
        return r;
    }
    // A capsule laid along x, turned `tilt` degrees about the facing axis (its +x end up).
    static glm::vec3 AlongX(float tilt = 0.0f) { return {0.0f, 0.0f, 90.0f + tilt}; }

    void BuildHips(GameObject& hips) {
        const bool saya = WearsSkirt(state);
        // From the waist out to the hips: the woman's flare, the man's straight line.
        const float depth = body.waistDepth + style.pelvisExtraDepth;
        // Only the width tapers, from waist to hips; the depth is the same at both ends. Under a
        // skirt the pelvis takes the skirt's material, so no trousers show at the waist.
        Part("Pelvis", hips, {0.0f, style.pelvisRise, 0.0f},
             ModelMeshes::TaperedBox({body.waistWidth, style.pelvisHeight, depth}, body.hipWidth, depth, style.pelvisRounding,
                                     style.roundingSteps),
             saya ? skirt : trousers);
        if (saya) {
            // Half the hip width turns a width into a radius. Hips 0.4 wide with an overhang of
            // 0.02 and a flare of 0.15 give 0.22 at the top and 0.35 at the hem.
            const float top = 0.5f * body.hipWidth + style.skirtTopOverhang;
            const float bottom = 0.5f * body.hipWidth + style.skirtFlare;
            auto cone = ModelMeshes::Frustum(bottom, top, style.skirtLength, style.skirtDepthScale, style.segments * 3);
            // The mesh is centred on its object, so it is lowered by half its length to bring its
            // upper edge to `skirtTop`. A top at 0.1 and a length of 0.6 put the centre at -0.2
            // and the hem at -0.5.
            Part("Skirt", hips, {0.0f, style.skirtTop - 0.5f * style.skirtLength, 0.0f},
                 ModelMeshes::Pleated(*cone, style.skirtPleats, style.skirtPleatDepth), skirt);
            // The waistband sits on the skirt's top, a little proud of it.
            Part("SkirtBand", hips, {0.0f, style.skirtTop + 0.02f - 0.5f * style.skirtBandHeight, 0.0f},
                 ModelMeshes::Frustum(top + 0.03f, top + 0.02f, style.skirtBandHeight, style.skirtDepthScale, style.segments * 2),
                 skirtBand);
        }
    }

    // Depth of the torso at `y` above the waist.
    float TorsoDepthAt(float y) const { return glm::mix(body.waistDepth, body.chestDepth, std::clamp(y / style.torsoHeight, 0.0f, 1.0f)); }

    void BuildTorso(GameObject& torso) {
        Part("Chest", torso, {0.0f, 0.5f * style.torsoHeight, 0.0f},
             ModelMeshes::TaperedBox({body.shoulderWidth, style.torsoHeight, body.chestDepth}, body.waistWidth,
                                     body.waistDepth, style.torsoRounding, style.roundingSteps),
             shirt);
        // A bar across the top rounds the shoulders off (a capsule laid along x).
        Part("Shoulders", torso, {0.0f, style.torsoHeight - body.shoulderRadius, 0.0f},
             Capsule(body.shoulderRadius, body.shoulderWidth), shirt, AlongX());
        // The neck reaches up into the head, so its top never shows under the chin.
        const float neckInto = body.neckRadius;
        // The neck runs from `neckOverlap` below the top of the torso to `neckInto` above the
        // head's joint. With a neck height of 0.1, an overlap of 0.05 and a radius of 0.06 it is
        // 0.21 long.
        const float neckLength = style.neckHeight + style.neckOverlap + neckInto;
        Part("Neck", torso, {0.0f, style.torsoHeight + style.neckHeight + neckInto - 0.5f * neckLength, 0.0f},
             MeshBuilder::Cylinder(body.neckRadius, neckLength, style.segments), skin);
        // A size of 0 in the body shape means the build lacks that muscle, and no object is made
        // for it. The bust, pecs, deltoids and biceps follow the same rule.
        if (body.trapsHeight > 0.0f) {
            // The muscle sloping from the neck out over the shoulders under the vest, the build's
            // tell from behind and above. Its base stays within the chest's depth, clear of long
            // hair.
            const float base = 0.32f * body.shoulderWidth;
            // Keeps the base's reach to front and back within half the chest's depth. Shoulders
            // 1.0 wide give a base of 0.32; with a chest 0.4 deep the scale is 0.2 / 0.32 = 0.625,
            // a reach of exactly 0.2.
            const float depthScale = std::min(0.8f, 0.5f * body.chestDepth / base);
            // It stops below the head's joint, clear of the chin.
            const float bottom = style.torsoHeight - 0.3f * body.shoulderRadius;
            // Cuts the height so that the top never passes the middle of the neck, however large
            // `trapsHeight` is.
            const float height = std::min(body.trapsHeight, style.torsoHeight + 0.5f * style.neckHeight - bottom);
            Part("Traps", torso, {0.0f, bottom + 0.5f * height, 0.0f},
                 ModelMeshes::Frustum(base, 1.05f * body.neckRadius, height, depthScale, style.segments), shirt);
        }
        const float chestY = 0.7f * style.torsoHeight;
        // The torso tapers, so its front is worked out at the height of the chest. Depths of 0.2
        // at the waist and 0.3 at the chest give 0.27 there, a front at 0.135.
        const float front = 0.5f * TorsoDepthAt(chestY);
        if (body.bustRadius > 0.0f) {
            auto breast = Sphere(body.bustRadius);
            const float x = 0.2f * body.shoulderWidth + 0.2f * body.bustRadius;
            for (float side : {-1.0f, 1.0f}) {
                // The centre lies 0.35 of the radius behind the chest's front, so 0.65 of it
                // stands out.
                Part(side < 0.0f ? "BustL" : "BustR", torso, {side * x, chestY - 0.05f, front - 0.35f * body.bustRadius}, breast, shirt);
            }
        }
        if (body.pecRadius > 0.0f) {
            auto pec = Sphere(body.pecRadius);
            for (float side : {-1.0f, 1.0f}) {
                // The flattening to 0.6 in depth, with the centre 0.3 of the radius inside, leaves
                // the muscle standing out by 0.3 of its radius.
                Scaled(Part(side < 0.0f ? "PecL" : "PecR", torso, {side * 0.2f * body.shoulderWidth, chestY, front - 0.3f * body.pecRadius},
                            pec, shirt),
                       {1.3f, 0.85f, 0.6f});
            }
        }
    }

    // How far in front of the head's centre the skull's surface lies at (x, y) from that centre.
    float FrontZ(float x, float y) const {
        // The man's head is a rounded box: flat out to `inner`, then a quarter circle of radius
        // `rad`. With half sizes 0.25, 0.3, 0.25 and rounding 0.1, x = 0.1 gives 0.25, while x =
        // 0.21 is 0.06 into the rounding and gives 0.15 + 0.08 = 0.23.
        if (IsMan(state)) {
            const glm::vec3 half = 0.5f * style.manHeadSize;
            // The rounding is held to the smallest half size, or `inner` would turn negative for a
            // thin head.
            const float rad = std::min({style.manHeadRounding, half.x, half.y, half.z});
            const glm::vec3 inner = half - glm::vec3(rad);
            const float dx = std::max(std::abs(x) - inner.x, 0.0f), dy = std::max(std::abs(y) - inner.y, 0.0f);
            return inner.z + std::sqrt(std::max(rad * rad - dx * dx - dy * dy, 0.0f));
        }
        const float r = style.womanHeadRadius;
        // A plain sphere: radius 0.5 at x = 0.3, y = 0 gives 0.4. Points outside its outline give
        // 0 instead of the root of a negative number.
        return std::sqrt(std::max(r * r - x * x - y * y, 0.0f));
    }
    // How far out to the side of the head's centre the skull's surface lies at `y` (z = 0).
    float SideX(float y) const {
        // The same rounded box as in `FrontZ`, seen from the side. At z = 0 the surface is clear
        // of the front and back rounding, so only `y` can bring it in.
        if (IsMan(state)) {
            const glm::vec3 half = 0.5f * style.manHeadSize;
            const float rad = std::min({style.manHeadRounding, half.x, half.y, half.z});
            const float dy = std::max(std::abs(y) - (half.y - rad), 0.0f);
            return half.x - rad + std::sqrt(std::max(rad * rad - dy * dy, 0.0f));
        }
        const float r = style.womanHeadRadius;
        return std::sqrt(std::max(r * r - y * y, 0.0f));
    }

    // Eyes with a glint, brows, nose, mouth and ears; the woman's lashes and blush. Offsets from
    // the head's centre `c`; each part sinks partly into the skull.
    void BuildFace(GameObject& head, glm::vec3 c, float height) {
        const bool man = IsMan(state);
        // The style gives face heights as a share of the head from its bottom; taking off 0.5
        // measures them from the centre. A share of 0.45 on a head 0.6 high gives -0.03. The nose,
        // mouth and ears use the same conversion.
        const float eyeY = (style.eyeHeight - 0.5f) * height;
        auto eye = Dot(style.eyeRadius);
        auto glintMesh = Dot(style.glintScale * style.eyeRadius);
        const float browRadius = man ? style.manBrowRadius : style.womanBrowRadius;
        auto brow = SmallCapsule(browRadius, style.browLength);
        auto lash = SmallCapsule(style.lashRadius, style.lashLength);
        auto cheek = Dot(style.blushRadius);
        for (float side : {-1.0f, 1.0f}) {
            const bool left = side < 0.0f;
            const float x = side * style.eyeSpacing;
            // Asks for the surface at the eye's own place, so the eye stays equally deep when the
            // head's shape or the spacing changes. 0.55 of its radius stands out.
            const float eyeZ = FrontZ(x, eyeY) - 0.45f * style.eyeRadius;
            Part(left ? "EyeL" : "EyeR", head, c + glm::vec3(x, eyeY, eyeZ), eye, eyes);
            const glm::vec2 g = style.glintOffset * style.eyeRadius;
            // The sideways offset is taken against `side`, so a positive one moves both glints
            // towards the nose, mirrored. The glint sits further forward than the eye's centre, or
            // the eye would swallow it.
            Part(left ? "GlintL" : "GlintR", head, c + glm::vec3(x - side * g.x, eyeY + g.y, eyeZ + 0.75f * style.eyeRadius), glintMesh,
                 glint);
            const float browY = eyeY + (man ? style.manBrowLift : style.womanBrowLift);
            // The tilt changes sign with the side to mirror the brows: a positive `browTilt`
            // raises the inner end of both.
            Part(left ? "BrowL" : "BrowR", head, c + glm::vec3(x, browY, FrontZ(x, browY) - 0.3f * browRadius), brow, brows,
                 AlongX(side * -style.browTilt));
            if (man) continue;
            const glm::vec3 lashAt{x + side * 0.85f * style.eyeRadius, eyeY + 0.65f * style.eyeRadius, 0.0f};
            // Turns an upright capsule almost flat, with its top end pointing away from the nose.
            // A `lashTilt` of 20 turns it 70 degrees, so the outer end sits 20 degrees above level
            // on both sides.
            Part(left ? "LashL" : "LashR", head, c + glm::vec3(lashAt.x, lashAt.y, FrontZ(lashAt.x, lashAt.y) - 0.2f * style.lashRadius),
                 lash, eyes, {0.0f, 0.0f, -side * (90.0f - style.lashTilt)});
            const float bx = x + side * style.blushOut, by = eyeY - style.blushDrop;
            Scaled(Part(left ? "BlushL" : "BlushR", head, c + glm::vec3(bx, by, FrontZ(bx, by) - 0.25f * style.blushRadius), cheek, blush),
                   {1.0f, 0.6f, 0.35f});
        }
        const float noseY = (style.noseHeight - 0.5f) * height;
        Part("Nose", head, c + glm::vec3(0.0f, noseY, FrontZ(0.0f, noseY) - 0.2f * style.noseRadius), Dot(style.noseRadius), skin);
        const float mouthY = (style.mouthHeight - 0.5f) * height;
        // The capsule is laid flat by a turn about z, so its local z still points out of the face
        // and `mouthSquash` flattens only its depth.
        Scaled(Part("Mouth", head, c + glm::vec3(0.0f, mouthY, FrontZ(0.0f, mouthY) - 0.3f * style.mouthRadius),
                    SmallCapsule(style.mouthRadius, man ? style.manMouthWidth : style.womanMouthWidth), mouth, AlongX()),
               {1.0f, 1.0f, style.mouthSquash});
        const float earY = (style.earHeight - 0.5f) * height;
        auto ear = Dot(style.earRadius);
        for (float side : {-1.0f, 1.0f}) {
            // Placed by the skull's width at the height of the ears, so they follow both head
            // shapes.
            Scaled(Part(side < 0.0f ? "EarL" : "EarR", head, c + glm::vec3(side * (SideX(earY) - 0.1f * style.earRadius), earY, -0.05f), ear, skin),
                   style.earSquash);
        }
    }

    // A hair cap of two side lobes and a crown under `styleObject`, turned about the face's axis
    // so its parting falls where `cap` puts it. `r` is the head's radius; `tall` stretches the
    // cap up to a head taller than it is wide.
    void BuildCap(GameObject& styleObject, const ModelStyle::HairCap& cap, float r, float tall) {
        // The tilt sits on an object of its own, so the lobes and the crown turn together about
        // the head's centre and `styleObject` stays unrotated.
        GameObject& parting = Object("Parting", &styleObject, {}, {0.0f, 0.0f, cap.partingTilt});
        auto lobe = Sphere(cap.lobeRadius * r);
        for (float side : {-1.0f, 1.0f}) {
            // `tall` stretches heights only, in the offset here and in the lobe's scale below, so
            // the cap keeps its width and depth on a taller head.
            const glm::vec3 at{side * cap.lobeOffset.x * r, cap.lobeOffset.y * r * tall, cap.lobeOffset.z * r};
            Scaled(HairPart(side < 0.0f ? "CapL" : "CapR", parting, at, lobe), {cap.lobeSquash, tall, 1.0f});
        }
        Scaled(HairPart("Crown", parting, cap.crownOffset * r * glm::vec3(1.0f, tall, 1.0f), Sphere(cap.crownRadius * r)),
               {1.0f, tall, 1.0f});
    }

    // Builds the skull and face, then all three hairstyles, each under its own object at the
    // head's centre so that one can be shown at a time. Nearly all hair sizes are multiples of the
    // head radius, so the hair grows with the head.
    void BuildHead(GameObject& head) {
        const float height = HeadHeight(style, state);
        const float r = HeadRadius(style, state);
        // How much taller than wide the head is. A man's head 0.5 wide and 0.6 high has r = 0.25
        // and gives 0.3 / 0.25 = 1.2; the woman's sphere always gives 1.
        const float tall = 0.5f * height / r;
        const glm::vec3 centre{0.0f, 0.5f * height, 0.0f};
        if (IsMan(state)) {
            Part("Skull", head, centre, Rounded(style.manHeadSize, style.manHeadRounding), skin);
        } else {
            Part("Skull", head, centre, Sphere(style.womanHeadRadius), skin);
        }
        BuildFace(head, centre, height);

        // Long: a loose cap parted in the middle, strands down the back past the shoulders, and a
        // lock down each side of the face.
        longHair = &Object("LongHair", &head, centre);
        BuildCap(*longHair, style.longCap, r, tall);
        const float strandRadius = style.longStrandRadius * r;
        // The strands hang past the shoulders, so they must clear the back as well as the head. A
        // chest 0.3 deep, a clearance of 0.5 and a strand radius of 0.05 need at least 0.15 + 0.05
        // = 0.2.
        const float fallBack = std::max(style.longFallBack * r, 0.5f * body.chestDepth + style.longFallClearance * 2.0f * strandRadius);
        const int strands = std::max(style.longStrands, 1);
        // Numbers the strands from the centre: five give a middle of 2 and `k` from -2 to 2, with
        // `out` from -1 to 1. A single strand has a middle of 0, and the test on it below avoids
        // dividing by zero.
        const float middle = 0.5f * static_cast<float>(strands - 1);
        for (int i = 0; i < strands; ++i) {
            const float k = static_cast<float>(i) - middle;
            const float out = middle > 0.0f ? k / middle : 0.0f;
            // The middle strand is the longest and each step outwards is shorter. A length of 4
            // with 0.3 per step leaves the outer two of five at 3.4 head radii; none gets shorter
            // than 1.
            const float length = std::max(style.longStrandLength - std::abs(k) * style.longStrandShorten, 1.0f) * r;
            HairPart("Strand" + std::to_string(i), *longHair,
                     {out * 0.5f * style.longStrandSpread * r, style.longStrandTop * r - 0.5f * length, -fallBack},
                     Capsule(strandRadius, length), {0.0f, 0.0f, k * style.longStrandFan});
        }
        auto lock = Capsule(style.longLockRadius * r, style.longLockLength * r);
        // Sets the lock against the side of the head: half of its own radius stands out past the
        // head's width and the rest overlaps the cap and face.
        const float lockX = (1.0f - 0.5f * style.longLockRadius) * r;
        HairPart("LockL", *longHair, {-lockX, -style.longLockDrop * r, -style.longLockBack * r}, lock);
        HairPart("LockR", *longHair, {lockX, -style.longLockDrop * r, -style.longLockBack * r}, lock);

        // Short: a close cap with a side parting, a quiff over the brow and a nape at the back.
        shortHair = &Object("ShortHair", &head, centre);
        BuildCap(*shortHair, style.shortCap, r, tall);
        HairPart("Quiff", *shortHair, style.shortQuiffOffset * r * glm::vec3(1.0f, tall, 1.0f),
                 Capsule(style.shortQuiffRadius * r, style.shortQuiffLength * r), AlongX(-style.shortQuiffTilt));
        // Spread like the long strands: numbered from the middle, shorter towards the sides, and
        // never fewer than one. The shortest allowed here is half a head radius.
        const int napeLocks = std::max(style.shortNapeLocks, 1);
        const float napeMiddle = 0.5f * static_cast<float>(napeLocks - 1);
        const glm::vec3 nape = style.shortNapeOffset * r * glm::vec3(1.0f, tall, 1.0f);
        for (int i = 0; i < napeLocks; ++i) {
            const float k = static_cast<float>(i) - napeMiddle;
            const float out = napeMiddle > 0.0f ? k / napeMiddle : 0.0f;
            const float length = std::max(style.shortNapeLength - std::abs(k) * style.shortNapeShorten, 0.5f) * r;
            // The negative turn about x swings the lower ends forward to the neck, while the turn
            // about z fans the locks out sideways.
            HairPart("Nape" + std::to_string(i), *shortHair, nape + glm::vec3(out * 0.5f * style.shortNapeSpread * r, 0.0f, 0.0f),
                     Capsule(style.shortNapeRadius * r, length), {-style.shortNapeTuck, 0.0f, k * style.shortNapeFan});
        }
        // Hidden because a new model starts with long hair. The starting `hairType` in `Build`
        // must match the one style left active here.
        shortHair->SetActive(false);

        // Undercut: the sides stay bare; a tall top and a fringe swept down toward +x.
        lesbianHair = &Object("Undercut", &head, centre);
        // The rise is to the middle of the block, so its top is half a block higher;
        // `HairAllowance` counts it the same way.
        HairPart("Top", *lesbianHair, {0.0f, style.undercutTopRise * r, 0.0f},
                 Rounded(style.undercutTopSize * r, style.undercutTopRounding * r));
        HairPart("Fringe", *lesbianHair, style.undercutFringeOffset * r,
                 Capsule(style.undercutFringeRadius * r, style.undercutFringeLength * r),
                 {style.undercutFringeForward, 0.0f, style.undercutFringeTilt});
        lesbianHair->SetActive(false);
    }

    // `side` is -1 for the left arm and 1 for the right, which makes the spread swing both hands
    // away from the body.
    void BuildArm(GameObject& arm, float side) {
        // Rest pose: hanging a little away from the body.
        arm.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side * style.armSpreadDegrees});
        const float upperLength = style.upperArmShare * style.armLength;
        // The forearm gets what the upper arm leaves, so the hand at `-armLength` always meets its
        // end.
        const float lowerLength = style.armLength - upperLength;
        const float forearm = style.forearmShare * body.armRadius;
        // A radius is added at each end, so the round ends are centred on the shoulder and the
        // elbow. The forearm does the same, and the two overlap at the elbow without a gap.
        Part("UpperArm", arm, {0.0f, -0.5f * upperLength, 0.0f}, Capsule(body.armRadius, upperLength + 2.0f * body.armRadius),
             body.bareArms ? skin : shirt);
        Part("Forearm", arm, {0.0f, -upperLength - 0.5f * lowerLength, 0.0f}, Capsule(forearm, lowerLength + 2.0f * forearm), skin);
        Part("Hand", arm, {0.0f, -style.armLength, 0.0f}, Sphere(style.handRadiusScale * forearm), skin);
        if (body.deltoidRadius > 0.0f) {
            Part("Deltoid", arm, {0.0f, -body.deltoidDrop * body.deltoidRadius, 0.0f}, Sphere(body.deltoidRadius), skin);
        }
        if (body.bicepsRadius > 0.0f) {
            // Set towards the front of the arm, where 0.4 of its radius stands out past the arm's
            // surface.
            Part("Biceps", arm, {0.0f, -0.55f * upperLength, body.armRadius - 0.6f * body.bicepsRadius}, Sphere(body.bicepsRadius), skin);
        }
    }

    void BuildLeg(GameObject& leg) {
        const float top = style.legTopOverlap;
        // The joint is at `hipHeight` above the ground, so this ends the leg `legBottomGap` above
        // it. A hip height of 0.9 and a gap of 0.05 give -0.85.
        const float bottom = -(style.hipHeight - style.legBottomGap);
        // Fuller at the thigh on the woman's bodies.
        auto capsule = Capsule(body.legRadius, top - bottom);
        Part("Leg", leg, {0.0f, 0.5f * (top + bottom), 0.0f},
             ModelMeshes::Tapered(*capsule, {1.0f, 1.0f}, glm::vec2(body.thighScale)), WearsSkirt(state) ? skin : trousers);
        // Skips the three letters of "Leg", so the objects passed in must keep names of that form.
        const char* suffix = &leg.Name()[3];  // "L" or "R"
        // The ground as seen from the leg's joint. Both shoes hang from this point, so their parts
        // are measured up from the floor.
        const glm::vec3 ground{0.0f, -style.hipHeight, 0.0f};

        GameObject& sneaker = Object(std::string("Sneaker") + suffix, &leg, ground);
        const glm::vec3 soleSize = style.sneakerSoleSize;
        const glm::vec3 upperSize = style.sneakerUpperSize;
        // The upper is sunk into the sole by the sole's rounding, so no gap shows along the
        // rounded edge. The toe cap below is lowered by the same amount.
        const float upperY = soleSize.y + 0.5f * upperSize.y - style.sneakerSoleRounding;
        const float upperZ = style.sneakerToe - style.sneakerUpperBack;
        Part("Sole", sneaker, {0.0f, 0.5f * soleSize.y, style.sneakerToe}, ShoePart(soleSize, style.sneakerSoleRounding), sole);
        Part("Upper", sneaker, {0.0f, upperY, upperZ}, ShoePart(upperSize, style.sneakerUpperRounding), upper);
        const glm::vec3 toeSize = style.sneakerToeCapSize;
        // The front of the cap ends 0.02 short of the front of the sole, whatever the two lengths
        // are.
        Part("ToeCap", sneaker, {0.0f, soleSize.y + 0.5f * toeSize.y - style.sneakerSoleRounding, style.sneakerToe + 0.5f * (soleSize.z - toeSize.z) - 0.02f},
             ShoePart(toeSize, 0.5f * style.sneakerUpperRounding), sole);
        const glm::vec3 tabSize = style.sneakerTabSize;
        // Flush with the back of the upper and centred on its top edge, so half of the tab stands
        // above it.
        Part("Tab", sneaker, {0.0f, upperY + 0.5f * upperSize.y, upperZ - 0.5f * upperSize.z + 0.5f * tabSize.z},
             ShoePart(tabSize, 0.4f * tabSize.z), upper);
        sneakers.push_back(&sneaker);

        GameObject& heelShoe = Object(std::string("HighHeel") + suffix, &leg, ground);
        // The shoe slopes from the raised heel, on a pin behind the foot's cup, down to the toe on
        // the ground.
        const float cup = style.heelCounterScale * body.legRadius;
        const float pinZ = -cup - style.heelPinBehind * style.heelPinRadius;
        const float backZ = pinZ - style.heelPinRadius;
        // The shoe's slope as forward run and rise, from the back of the pin to the toe. With the
        // back at -0.15, a toe reach of 0.25 and a rise of 0.1, it runs 0.4 forward: about 14
        // degrees of tilt and a length of 0.412.
        const glm::vec2 run{style.heelToeReach - backZ, style.heelRise};
        const float tilt = std::atan2(run.y, run.x);
        const glm::vec3 shoe{style.heelShoeSize.x, style.heelShoeSize.y, glm::length(run)};
        // A positive turn about x lowers the front. The centre is half the rise up plus half the
        // thickness along the tilt, which brings the underside down to the ground at the toe.
        Part("Shoe", heelShoe, {0.0f, 0.5f * style.heelRise + 0.5f * shoe.y * std::cos(tilt), backZ + 0.5f * run.x},
             ShoePart(shoe, style.heelShoeRounding), heel, {glm::degrees(tilt), 0.0f, 0.0f});
        // Narrow at the ground and wide at the top, it fills the height from the floor to the
        // raised heel.
        Part("Heel", heelShoe, {0.0f, 0.5f * style.heelRise, pinZ},
             ModelMeshes::Frustum(style.heelPinTipRadius, style.heelPinRadius, style.heelRise, 1.0f, style.segments), heel);
        // A cup round the raised foot, so the whole foot reads in the shoe's colour.
        Part("Counter", heelShoe, {0.0f, style.heelRise + 0.5f * style.heelCounterHeight - style.heelCounterSink, 0.0f},
             MeshBuilder::Cylinder(style.heelCounterScale * body.legRadius, style.heelCounterHeight, style.segments), heel);
        Part("Strap", heelShoe, {0.0f, style.heelRise + style.heelStrapRise, 0.0f},
             MeshBuilder::Cylinder(style.heelStrapScale * body.legRadius, style.heelStrapHeight, style.segments), heel);
        // Hidden to match `characterStats.heels`, which `Build` starts as false.
        heelShoe.SetActive(false);
        heels.push_back(&heelShoe);
    }

    Scene& scene;
    State state;
    const ModelStyle& style;
    const BodyShape& body;
    std::shared_ptr<Material> skin, shirt, trousers, skirt, skirtBand, eyes, glint, brows, mouth, blush, sole, upper, heel, hair;
    // Set by `BuildHead` and not owned here; the objects are created through the scene.
    GameObject* longHair = nullptr;
    GameObject* shortHair = nullptr;
    GameObject* lesbianHair = nullptr;
    std::vector<MeshRenderer*> hairRenderers;
    std::vector<GameObject*> heels;
    std::vector<GameObject*> sneakers;
};

}  // namespace

// The builder lives only for this call, so the references it holds to `style` and `scene` need to
// last no longer than that.
GameObject& BuildCharacterModel(Scene& scene, CharacterStats::CharacterState state, GameObject* parent, const ModelStyle& style,
                                std::shared_ptr<const AnimatorController> controller) {
    return ModelBuilder(scene, state, style).Build(parent, std::move(controller));
}

// Builds one model for each state, all under `parent` and all inactive, sharing one animator
// controller. A model's index in the array is its state's number.
std::array<GameObject*, 8> BuildAllCharacterModels(Scene& scene, GameObject* parent, const ModelStyle& style) {
    std::shared_ptr<const AnimatorController> controller = MakeCharacterController();
    std::array<GameObject*, 8> models{};
    // Counts through the enum's values, so the states must be numbered 0 to 7 without gaps.
    for (int s = 0; s < 8; ++s) {
        models[static_cast<std::size_t>(s)] = &BuildCharacterModel(scene, static_cast<State>(s), parent, style, controller);
    }
    return models;
}

// The top of the bare skull above the root's origin, hair not included. It must add the same joint
// offsets that `Build` uses.
float HeadTopHeight(const ModelStyle& style, CharacterStats::CharacterState state) {
    return style.hipHeight + style.waistAboveHips + style.torsoHeight + style.neckHeight + HeadHeight(style, state);
}

// How far the tallest hairstyle rises above the skull, whichever one is worn, so that changing
// hair does not change the result. It repeats the placements of `BuildHead` and `BuildCap` and has
// to change along with them.
float HairAllowance(const ModelStyle& style, CharacterStats::CharacterState state) {
    const float r = HeadRadius(style, state);
    const float centre = 0.5f * HeadHeight(style, state);
    const float tall = centre / r;
    auto capTop = [&](const ModelStyle::HairCap& cap) {
        // Offset and radius are both stretched by `tall`, as `BuildCap` does. With a centre of
        // 0.3, r = 0.25, tall = 1.2 and a highest sum of 1.15 the cap tops out at 0.645, which is
        // 0.045 above a head 0.6 high.
        return centre + std::max(cap.lobeOffset.y + cap.lobeRadius, cap.crownOffset.y + cap.crownRadius) * r * tall;
    };
    const float undercut = centre + (style.undercutTopRise + 0.5f * style.undercutTopSize.y) * r;
    // Only the quiff's offset is stretched; its capsule is not scaled, so the radius counts as it
    // is.
    const float quiff = centre + style.shortQuiffOffset.y * r * tall + style.shortQuiffRadius * r;
    return std::max({undercut, capTop(style.longCap), capTop(style.shortCap), quiff}) - HeadHeight(style, state);
}

}  // namespace pindrow
