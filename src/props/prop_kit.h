// Builders of the moving props from plain parameter structs, so that a level piece is one call:
// each function makes the prop's objects (meshes, colliders, bodies and its component with every
// field set) under `parent` and returns the piece's root. Positions are in the parent's space.
// Leans on the props' components, the render data, particles and physics components.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/layers.h"
#include "platform/render/color.h"

namespace pindrow {

class GameObject;
class Scene;

// A box that slides between two points (MoveBetweenPoints).
struct MoverParams {
    glm::vec3 left{-3.0f, 1.0f, 0.0f};
    glm::vec3 right{3.0f, 1.0f, 0.0f};
    float moveSpeed = 0.5f;
    bool randomStart = false;
    LayerMask stopLayer;
    glm::vec3 size{2.0f, 2.0f, 1.0f};
    Color color{0.95f, 0.45f, 0.2f, 1.0f};
    // The box's layer (an obstacle layer makes touching it fail the level).
    int layer = 0;
    // A trigger box: the runner passes into it rather than being pushed.
    bool trigger = false;
};

// A barrier that rises by `dy` once switched on (MoveUp).
struct RiserParams {
    glm::vec3 position{0.0f};
    float dy = 2.5f;
    float moveSpeed = 3.0f;
    glm::vec3 size{4.0f, 2.0f, 0.6f};
    Color color{0.55f, 0.6f, 0.7f, 1.0f};
    int layer = 0;
    // False: built switched off, so the rise starts when the content switches it on.
    bool startActive = false;
};

// A pickup that vanishes when a body on `collisionLayer` touches it (RemoveOnTriggerEnter).
struct VanishingPickupParams {
    glm::vec3 position{0.0f, 1.0f, 0.0f};
    float radius = 0.6f;
    LayerMask collisionLayer;
    Color color{0.3f, 0.85f, 1.0f, 1.0f};
    int layer = 0;
};

// A burst that plays whenever the finger lifts (PlayOnMouseUp).
struct BurstOnLiftParams {
    glm::vec3 position{0.0f};
    int burstCount = 24;
    Color colorA{1.0f, 0.85f, 0.3f, 1.0f};
    Color colorB{1.0f, 0.45f, 0.75f, 1.0f};
};

// A chain of parts hung between two anchors (SnakeParts). The anchors are built at the given
// points; the content moves them (or parents them to moving things) to swing the chain.
struct ChainParams {
    glm::vec3 first{0.0f, 4.0f, 0.0f};
    glm::vec3 target{0.0f, 0.5f, 3.0f};
    int parts = 12;
    float minDistance = 1.0f;
    float followSpeed = 8.0f;
    float lastBoneSpeed = 0.0f;
    float partRadius = 0.25f;
    Color color{0.7f, 0.7f, 0.75f, 1.0f};
};

// A water jet from `position` along the world direction `forward` (WaterBeam), with its splash
// at the far end and its spray at the nozzle.
struct WaterBeamParams {
    glm::vec3 position{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{1.0f, 0.0f, 0.0f};
    float maxLength = 12.0f;
    float laserScale = 0.5f;
    float hitOffset = 0.1f;
    Color color{0.55f, 0.8f, 1.0f, 0.85f};
    LayerMask waterLayer = LayerMask::All();
    bool characterWater = true;
    // Most particles the jet's row may hold (its particle system's capacity).
    int maxParticles = 256;
};

GameObject& BuildMover(Scene& scene, const MoverParams& params, GameObject* parent = nullptr);
GameObject& BuildRiser(Scene& scene, const RiserParams& params, GameObject* parent = nullptr);
GameObject& BuildVanishingPickup(Scene& scene, const VanishingPickupParams& params, GameObject* parent = nullptr);
GameObject& BuildBurstOnLift(Scene& scene, const BurstOnLiftParams& params, GameObject* parent = nullptr);
GameObject& BuildChain(Scene& scene, const ChainParams& params, GameObject* parent = nullptr);
GameObject& BuildWaterBeam(Scene& scene, const WaterBeamParams& params, GameObject* parent = nullptr);

}  // namespace pindrow
