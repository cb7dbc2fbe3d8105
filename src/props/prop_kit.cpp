// Builders of the moving props. Each piece is assembled on an inactive root and switched on last,
// so every component is created and enabled with its fields already set.
#include "props/prop_kit.h"

#include <memory>
#include <string>

#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "props/move_between_points.h"
#include "props/move_up.h"
#include "props/play_on_mouse_up.h"
#include "props/remove_on_trigger_enter.h"
#include "props/snake_parts.h"
#include "props/water_beam.h"

namespace pindrow {

namespace {

GameObject& Root(Scene& scene, const char* name, GameObject* parent) {
    GameObject& root = scene.CreateObject(name, parent);
    root.SetActive(false);
    return root;
}

// The position is relative to the parent, so a piece can be moved as a whole through its root.
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent, glm::vec3 localPosition) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

// For colliders that a script moves through their transforms: a kinematic body is not pushed by
// forces or contacts, so the physics step does not fight the positions the script writes.
void Kinematic(GameObject& o) {
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

}  // namespace

GameObject& BuildMover(Scene& scene, const MoverParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "Mover", parent);
    GameObject& left = Child(scene, "LeftBoundary", root, params.left);
    GameObject& right = Child(scene, "RightBoundary", root, params.right);
    // The prop is a sibling of the boundaries, not their parent: MoveBetweenPoints reads their
    // world positions every frame, and boundaries carried along by the prop would shift the path
    // as it moved. Starting at params.left matches travel parameter 0, so without randomStart the
    // prop does not jump on its first frame.
    GameObject& prop = Child(scene, "Prop", root, params.left);
    prop.SetLayer(params.layer);
    prop.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(params.size, 0.15f, 2), std::make_shared<Material>("Mover", params.color));
    BoxCollider& box = prop.AddComponent<BoxCollider>();
    box.size = params.size;
    box.isTrigger = params.trigger;
    Kinematic(prop);
    MoveBetweenPoints& mover = prop.AddComponent<MoveBetweenPoints>();
    mover.moveSpeed = params.moveSpeed;
    mover.randomStart = params.randomStart;
    mover.leftBoundary = left;
    mover.rightBoundary = right;
    mover.stopLayer = params.stopLayer;
    root.SetActive(true);
    return root;
}

GameObject& BuildRiser(Scene& scene, const RiserParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "Riser", parent);
    // This has to precede the activation below, because MoveUp::OnEnable records the root's world
    // position as the start of the rise. A position set afterwards would leave the target height
    // measured from the old place.
    root.GetTransform().SetLocalPosition(params.position);
    root.SetLayer(params.layer);
    // The barrier stands on its lower edge, so a rise of dy lifts its top from size.y to size.y + dy.
    GameObject& body = Child(scene, "Barrier", root, {0.0f, 0.5f * params.size.y, 0.0f});
    body.SetLayer(params.layer);
    body.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(params.size, 0.1f, 2), std::make_shared<Material>("Riser", params.color));
    body.AddComponent<BoxCollider>().size = params.size;
    Kinematic(body);
    // The mover sits on the root and carries the barrier as a child, which keeps the half-height
    // offset out of the rise. With size.y 2 and dy 2.5 the barrier's centre goes from 1 to 3.5
    // above the root's starting point.
    MoveUp& riser = root.AddComponent<MoveUp>();
    riser.dy = params.dy;
    riser.moveSpeed = params.moveSpeed;
    // When startActive is false the root is returned still inactive. The caller may then move it
    // freely, since the start height is taken only when it is switched on.
    root.SetActive(params.startActive);
    return root;
}

GameObject& BuildVanishingPickup(Scene& scene, const VanishingPickupParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "VanishingPickup", parent);
    root.GetTransform().SetLocalPosition(params.position);
    root.SetLayer(params.layer);
    root.AddComponent<MeshRenderer>(MeshBuilder::Sphere(params.radius, 16, 10), std::make_shared<Material>("Pickup", params.color));
    SphereCollider& sphere = root.AddComponent<SphereCollider>();
    sphere.radius = params.radius;
    // A trigger reports the overlap without pushing back, so the touching body is not deflected by
    // the pickup.
    sphere.isTrigger = true;
    root.AddComponent<RemoveOnTriggerEnter>().collisionLayer = params.collisionLayer;
    root.SetActive(true);
    return root;
}

GameObject& BuildBurstOnLift(Scene& scene, const BurstOnLiftParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "BurstOnLift", parent);
    root.GetTransform().SetLocalPosition(params.position);
    // The constructor argument is the system's capacity, so there is room for exactly one full
    // burst, 24 particles with the default parameters. A larger burst needs both this value and
    // burstCount raised together.
    ParticleSystem& burst = root.AddComponent<ParticleSystem>(params.burstCount);
    burst.burstCount = params.burstCount;
    burst.shape = ParticleShape::Sphere;
    burst.radius = 0.3f;
    burst.startSpeed = {3.0f, 6.0f};
    burst.startSize = {0.2f, 0.4f};
    burst.startLifetime = {0.4f, 0.8f};
    burst.startColorA = params.colorA;
    burst.startColorB = params.colorB;
    burst.gravityModifier = 1.0f;
    // In world space, particles already in flight stay on their own paths if the root is moved.
    burst.simulationSpace = ParticleSpace::World;
    burst.endSizeScale = 0.2f;
    burst.fadeOut = true;
    root.AddComponent<PlayOnMouseUp>().ps = burst;
    root.SetActive(true);
    return root;
}

GameObject& BuildChain(Scene& scene, const ChainParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "Chain", parent);
    GameObject& first = Child(scene, "FirstAnchor", root, params.first);
    GameObject& target = Child(scene, "TargetAnchor", root, params.target);
    GameObject& parts = Child(scene, "Parts", root, glm::vec3(0.0f));
    // One mesh and one material are built here and handed to every part's renderer, instead of a
    // new pair for each part. The second size follows the radius: 4 × 0.25 = 1.0 by default, the
    // same as the default minDistance, so consider both when changing either.
    auto mesh = MeshBuilder::Capsule(params.partRadius, 4.0f * params.partRadius, 12, 4);
    auto material = std::make_shared<Material>("Chain", params.color);
    SnakeParts& chain = root.AddComponent<SnakeParts>();
    chain.firstPart = first;
    chain.targetPart = target;
    chain.allParts = parts;
    chain.minDistance = params.minDistance;
    chain.followSpeed = params.followSpeed;
    chain.lastBoneSpeed = params.lastBoneSpeed;
    // The clamp matters because a negative count cast to size_t would become an enormous
    // reservation. With zero or fewer parts the loop below does not run and the chain has only its
    // anchors.
    chain._allBodyParts.reserve(static_cast<std::size_t>(std::max(params.parts, 0)));
    for (int i = 0; i < params.parts; ++i) {
        // Parts stands at the root's origin, so params.first means the same point here as it does
        // for FirstAnchor. All the parts start stacked on that point; the builder does not space
        // them out.
        GameObject& part = Child(scene, "Part" + std::to_string(i), parts, params.first);
        // The capsule lies along the part's forward axis, which looks back along the chain.
        GameObject& shape = Child(scene, "Shape", part, glm::vec3(0.0f));
        // The quarter turn about x brings the capsule's length from the y axis to z. It is kept on
        // a child so that a rotation written to the part itself cannot overwrite it.
        shape.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        shape.AddComponent<MeshRenderer>(mesh, material);
        // Parts are listed in creation order, so index i in the list is the object named "Part"
        // followed by i.
        chain._allBodyParts.emplace_back(part);
    }
    root.SetActive(true);
    return root;
}

GameObject& BuildWaterBeam(Scene& scene, const WaterBeamParams& params, GameObject* parent) {
    GameObject& root = Root(scene, "WaterBeam", parent);
    root.GetTransform().SetLocalPosition(params.position);
    // The forward vector is a world direction, so the world rotation is set, while the position
    // above is local to the parent. A rotated parent therefore shifts where the nozzle stands but
    // not where the jet points when built.
    root.GetTransform().SetRotation(LookRotation(params.forward));
    // The jet's row of stretched particles: placed by the beam, never emitted or moved.
    ParticleSystem& row = root.AddComponent<ParticleSystem>(params.maxParticles);
    row.burstCount = 0;
    row.rateOverTime = 0.0f;
    row.gravityModifier = 0.0f;
    // Local space ties the placed particles to the root, so the row moves and turns with the
    // nozzle. The splash and spray use world space instead, which leaves their drops behind when
    // the jet moves.
    row.simulationSpace = ParticleSpace::Local;
    row.alignment = ParticleAlignment::Local;
    // The renderer whose material instance the jet's shader reads; it has no mesh of its own.
    auto material = std::make_shared<Material>("WaterJet", params.color);
    material->blendMode = BlendMode::Transparent;
    material->shading = Shading::Unlit;
    material->SetFloat(WaterBeam::kScale, params.laserScale);
    // Zero distance and coinciding end points describe a jet without length, so the material holds
    // defined values before any measured ones are written.
    material->SetFloat(WaterBeam::kDistance, 0.0f);
    material->SetFloat(WaterBeam::kDissolve, 0.0f);
    material->SetVector(WaterBeam::kStartPoint, glm::vec4(0.0f));
    material->SetVector(WaterBeam::kEndPoint, glm::vec4(0.0f));
    root.AddComponent<MeshRenderer>(nullptr, material);

    // The root's local z axis is the jet's direction, so this offset puts the splash at full
    // reach, 12 units from the nozzle by default.
    GameObject& hit = Child(scene, "Splash", root, {0.0f, 0.0f, params.maxLength});
    // At 40 particles a second living at most 0.6 s, about 24 are alive from the steady rate,
    // which leaves room within 64 for the bursts of 4. Raising the rate or the lifetime uses up
    // that margin.
    ParticleSystem& splash = hit.AddComponent<ParticleSystem>(64);
    splash.loop = true;
    splash.burstCount = 4;
    splash.rateOverTime = 40.0f;
    splash.shape = ParticleShape::Cone;
    splash.angle = 55.0f;
    splash.radius = 0.2f;
    splash.startSpeed = {2.0f, 4.5f};
    splash.startSize = {0.15f, 0.35f};
    splash.startLifetime = {0.3f, 0.6f};
    splash.startColorA = {0.85f, 0.95f, 1.0f, 0.9f};
    splash.startColorB = params.color;
    splash.gravityModifier = 1.0f;
    splash.simulationSpace = ParticleSpace::World;
    splash.fadeOut = true;
    // The splash faces back along the jet: HitEffect looks at the hit point from in front of it.
    hit.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

    GameObject& flash = Child(scene, "Spray", root, glm::vec3(0.0f));
    ParticleSystem& spray = flash.AddComponent<ParticleSystem>(32);
    spray.loop = true;
    spray.burstCount = 2;
    spray.rateOverTime = 20.0f;
    spray.shape = ParticleShape::Cone;
    // The spray keeps the root's orientation, so its narrow cone opens along the jet, whereas the
    // splash is turned around and spreads much wider. Its steady load is small: 20 a second for at
    // most 0.35 s is about 7 of the 32 places.
    spray.angle = 15.0f;
    spray.radius = 0.1f;
    spray.startSpeed = {1.5f, 3.0f};
    spray.startSize = {0.1f, 0.25f};
    spray.startLifetime = {0.2f, 0.35f};
    spray.startColorA = {1.0f, 1.0f, 1.0f, 0.8f};
    spray.startColorB = params.color;
    spray.simulationSpace = ParticleSpace::World;
    spray.fadeOut = true;

    WaterBeam& beam = root.AddComponent<WaterBeam>();
    // The scale and the colour are given both to the material above and to the beam here, so a
    // change to one source must reach both.
    beam.laserScale = params.laserScale;
    beam.laserColor = params.color;
    beam.HitEffect = hit;
    beam.FlashEffect = flash;
    beam.HitOffset = params.hitOffset;
    beam.MaxLength = params.maxLength;
    beam.waterLayer = params.waterLayer;
    beam.characterWater = params.characterWater;
    root.SetActive(true);
    return root;
}

}  // namespace pindrow
