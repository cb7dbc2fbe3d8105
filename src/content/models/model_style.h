// ModelStyle: every tuned value of the eight runner character models in one place — proportions
// per body, hair and shoe sizes, colours, and the physics setup of the model root. Units: one is
// about a third of a metre, the character stands about 5 tall. Leans on render colours only.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/color.h"

namespace pindrow {

// The proportions that tell the four bodies (man / woman × with / without muscles) apart.
struct BodyShape {
    // Torso width at the shoulders and at the waist (a V when the first is much larger).
    float shoulderWidth = 1.2f;
    float waistWidth = 0.95f;
    // Torso depth at the chest and at the waist.
    float chestDepth = 0.62f;
    float waistDepth = 0.55f;
    // Width of the pelvis block on the hips (wider than the waist gives the woman's curve).
    float hipWidth = 1.0f;
    // Radius of the rounded bar across the top of the torso.
    float shoulderRadius = 0.26f;
    // Upper-arm radius (the forearm is a little thinner).
    float armRadius = 0.17f;
    // Radius of the round shoulder muscle on top of each arm; 0: none.
    float deltoidRadius = 0.0f;
    // Its centre below the shoulder joint, × its radius.
    float deltoidDrop = 0.3f;
    // True: sleeveless top, so the bare arms show their bulk.
    bool bareArms = false;
    float legRadius = 0.22f;
    float neckRadius = 0.17f;
};

struct ModelStyle {
    // --- Proportions shared by every body -----------------------------------------------------
    // Height of the "Hips" joint above the feet (the legs hang this far).
    float hipHeight = 2.0f;
    // The "Torso" joint (the waist) above the hips joint.
    float waistAboveHips = 0.2f;
    // Torso from the waist to the top of the shoulders.
    float torsoHeight = 1.4f;
    // The "Head" joint (the neck) above the top of the torso.
    float neckHeight = 0.16f;
    // Head: radius of the round head (woman) and size of the squarer head (man).
    float womanHeadRadius = 0.56f;
    glm::vec3 manHeadSize{1.02f, 1.12f, 1.0f};
    float manHeadRounding = 0.38f;
    float eyeRadius = 0.075f;
    // Eyes apart (each at ±this in x) and height above the neck, as a share of the head height.
    float eyeSpacing = 0.21f;
    float eyeHeight = 0.52f;
    // Arm length from the shoulder joint to the wrist; share of it in the sleeve or upper arm.
    float armLength = 1.5f;
    float upperArmShare = 0.48f;
    float handRadiusScale = 1.15f;
    // Arms hang this many degrees out from the body at rest.
    float armSpreadDegrees = 7.0f;
    // Leg joints sit at ±(hipWidth × this) in x.
    float legSpacingShare = 0.27f;
    // The pelvis block on the hips: height, centre above the hips joint, extra depth over the
    // waist, corner rounding.
    float pelvisHeight = 0.6f;
    float pelvisRise = 0.08f;
    float pelvisExtraDepth = 0.06f;
    float pelvisRounding = 0.2f;
    float torsoRounding = 0.2f;
    // Leg capsules reach this far above the hip joints and stop this far above the ground.
    float legTopOverlap = 0.15f;
    float legBottomGap = 0.15f;
    // Forearm radius as a share of the upper arm's.
    float forearmShare = 0.85f;
    // Shoulder joints sit inward of the torso's edge by this share of the shoulder radius.
    float shoulderInset = 0.4f;
    // The neck reaches this far below the torso's top.
    float neckOverlap = 0.3f;
    // Mesh segments around round shapes and rounded-edge steps (kept low: eight models share one
    // scene).
    int segments = 18;
    int rings = 12;
    int roundingSteps = 3;

    BodyShape man{};
    BodyShape manMuscle{.shoulderWidth = 2.0f, .waistWidth = 0.95f, .chestDepth = 0.8f, .waistDepth = 0.56f,
                        .hipWidth = 1.05f, .shoulderRadius = 0.42f, .armRadius = 0.3f, .deltoidRadius = 0.36f,
                        .bareArms = true, .legRadius = 0.27f, .neckRadius = 0.27f};
    BodyShape woman{.shoulderWidth = 0.96f, .waistWidth = 0.6f, .chestDepth = 0.56f, .waistDepth = 0.44f,
                    .hipWidth = 1.06f, .shoulderRadius = 0.22f, .armRadius = 0.14f, .deltoidRadius = 0.0f,
                    .bareArms = false, .legRadius = 0.2f, .neckRadius = 0.14f};
    BodyShape womanMuscle{.shoulderWidth = 1.65f, .waistWidth = 0.72f, .chestDepth = 0.7f, .waistDepth = 0.5f,
                          .hipWidth = 1.12f, .shoulderRadius = 0.36f, .armRadius = 0.25f, .deltoidRadius = 0.3f,
                          .bareArms = true, .legRadius = 0.24f, .neckRadius = 0.21f};

    // --- Skirt: a short flared cone over the hips ----------------------------------------------
    float skirtTop = 0.3f;       // top above the hips joint
    float skirtLength = 1.05f;   // down from the top
    float skirtTopOverhang = 0.05f;  // top radius beyond half the hip width
    float skirtFlare = 0.52f;    // bottom radius beyond half the hip width
    float skirtDepthScale = 0.82f;  // the cone is a little flatter front to back

    // --- Hair (sizes relative to the head's radius) --------------------------------------------
    // Long: a cap plus a fall of hair down the back past the shoulders and two side locks.
    float longCapScale = 1.14f;
    glm::vec3 longCapOffset{0.0f, 0.18f, -0.26f};  // × head radius
    glm::vec3 longFallSize{2.15f, 2.9f, 0.62f};  // × head radius
    float longFallRounding = 0.4f;                // × head radius
    float longFallBack = 0.72f;                   // centre behind the head centre, × radius
    float longFallDrop = 0.95f;                   // centre below the head centre, × radius
    // At least this share of the fall's thickness stays behind the back of the chest.
    float longFallClearance = 0.3f;
    float longLockRadius = 0.3f;
    float longLockLength = 2.3f;
    float longLockDrop = 0.55f;  // lock centres below the head centre, × radius
    float longLockBack = 0.1f;   // lock centres behind the head centre, × radius
    // Offsets are from the head centre. Short: a close cap, raised and pushed back so the face
    // stays clear.
    float shortCapScale = 1.1f;
    glm::vec3 shortCapOffset{0.0f, 0.16f, -0.2f};  // × head radius
    // Undercut: a tall block on top (the sides stay bare) and a fringe swept to one side (+x).
    glm::vec3 undercutTopSize{1.7f, 1.05f, 1.8f};  // × head radius
    float undercutTopRounding = 0.3f;               // × head radius
    float undercutTopRise = 0.85f;                  // centre above the head centre, × radius
    float undercutFringeRadius = 0.3f;
    float undercutFringeLength = 1.7f;
    glm::vec3 undercutFringeOffset{0.38f, 0.5f, 0.78f};  // from the head centre, × radius
    float undercutFringeTilt = 38.0f;     // degrees from vertical, falling toward +x
    float undercutFringeForward = 25.0f;  // degrees tipped forward over the brow

    // --- Shoes (one object per foot, the feet are the shoes) ------------------------------------
    glm::vec3 sneakerSoleSize{0.56f, 0.24f, 0.92f};
    glm::vec3 sneakerUpperSize{0.46f, 0.3f, 0.66f};
    float sneakerToe = 0.14f;  // shoe centre ahead of the leg, z
    float sneakerUpperBack = 0.06f;  // the upper sits this far behind the sole's centre
    float sneakerSoleRounding = 0.1f;
    float sneakerUpperRounding = 0.14f;
    float heelShoeRounding = 0.06f;
    glm::vec3 heelShoeSize{0.42f, 0.16f, 0.8f};
    // Height of the raised heel under the back of the shoe; the shoe slopes down to the toe.
    float heelRise = 0.5f;
    float heelPinRadius = 0.09f;
    float heelPinInset = 1.5f;  // the pin's centre ahead of the shoe's back, × its radius
    // A strap round the ankle, in the shoe's colour, so the heels read from behind too.
    float heelStrapHeight = 0.14f;
    float heelStrapRise = 0.22f;   // above the heel's top
    float heelStrapScale = 1.3f;   // × leg radius

    // --- Colours ---------------------------------------------------------------------------------
    Color skin{0.98f, 0.8f, 0.68f, 1.0f};
    Color manShirt{0.47f, 0.74f, 0.66f, 1.0f};
    Color womanShirt{0.72f, 0.64f, 0.95f, 1.0f};
    Color trousers{0.34f, 0.44f, 0.66f, 1.0f};
    Color skirt{0.96f, 0.36f, 0.62f, 1.0f};
    Color eyes{0.16f, 0.14f, 0.2f, 1.0f};
    Color sneakerSole{1.0f, 1.0f, 1.0f, 1.0f};
    Color sneakerUpper{0.55f, 0.62f, 0.75f, 1.0f};
    Color heelShoe{0.9f, 0.14f, 0.22f, 1.0f};
    // The hair colour a model starts with; the levels recolour it through the hair material.
    Color hair{1.0f, 0.85f, 0.35f, 1.0f};

    // --- Physics and animation on the model root -------------------------------------------------
    // The model's layer, named `layerName` in the scene when that layer has no name yet.
    int layer = 7;  // the game's "Player" layer (src/content/levels/level_layers.h)
    std::string layerName = "Player";
    // A capsule from the feet to the top of the head (the pickups' trigger contact).
    float colliderRadius = 0.7f;
    float colliderHeight = 5.0f;
    // The ground test point (the steering's first child) above the feet.
    float groundCheckHeight = 0.1f;
    // Gravity while the steering has physics on (the body is kinematic until then).
    bool useGravity = true;
    // "Speed" while the character stands at level preparation.
    float startSpeed = 0.0f;
};

}  // namespace pindrow
