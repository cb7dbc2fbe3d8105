// ModelStyle: every tuned value of the eight runner character models in one place — proportions
// and muscles per body, the face, hair, skirt and shoe shapes, colours, and the physics setup of
// the model root. Units: one is about a third of a metre, the character stands about 5 tall.
// Leans on render colours only.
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
    // The thigh's radius at the top of the leg, × legRadius (above 1: the woman's fuller thighs).
    float thighScale = 1.0f;
    float neckRadius = 0.17f;
    // Radius of each breast on the front of the chest; 0: none.
    float bustRadius = 0.0f;
    // Radius of each chest muscle on the front of the chest; 0: none.
    float pecRadius = 0.0f;
    // Height of the sloping muscle from the neck out over the shoulders (seen from behind and
    // above); 0: none.
    float trapsHeight = 0.0f;
    // Radius of the bulge on the front of each upper arm; 0: none.
    float bicepsRadius = 0.0f;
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
    float manHeadRounding = 0.44f;
    // --- Face (on the front of the head; heights are shares of the head height above the neck) --
    float eyeRadius = 0.09f;
    // Eyes apart (each at ±this in x) and height above the neck, as a share of the head height.
    float eyeSpacing = 0.2f;
    float eyeHeight = 0.5f;
    // A white glint in each eye, × the eye's radius, up and toward the middle of the face.
    float glintScale = 0.38f;
    glm::vec2 glintOffset{0.3f, 0.35f};
    // Brows: a short bar above each eye, tilted down toward the nose (the woman's thinner and
    // arched higher).
    float browLength = 0.2f;
    float manBrowRadius = 0.035f;
    float womanBrowRadius = 0.024f;
    float manBrowLift = 0.15f;    // above the eye's centre
    float womanBrowLift = 0.17f;
    float browTilt = 10.0f;       // degrees
    // Lashes: the woman's flick at the outer top of each eye.
    float lashLength = 0.1f;
    float lashRadius = 0.022f;
    float lashTilt = 50.0f;       // degrees from level, up and out
    // Nose, mouth and ears; the mouth's bar is flattened to `mouthSquash` of its thickness.
    float noseRadius = 0.06f;
    float noseHeight = 0.36f;
    float mouthHeight = 0.22f;
    float manMouthWidth = 0.22f;
    float womanMouthWidth = 0.19f;
    float mouthRadius = 0.05f;
    float mouthSquash = 0.7f;
    float earRadius = 0.14f;
    glm::vec3 earSquash{0.45f, 1.0f, 0.75f};
    float earHeight = 0.44f;
    // The woman's blush below each eye, flattened against the cheek.
    float blushRadius = 0.085f;
    float blushDrop = 0.14f;      // below the eye's centre
    float blushOut = 0.06f;       // beyond the eye, x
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
    // Rounded-edge steps of the small shoe parts: a bevel is all their size shows.
    int shoeRoundingSteps = 1;

    BodyShape man{.shoulderWidth = 1.36f, .waistWidth = 1.02f, .chestDepth = 0.64f, .waistDepth = 0.56f,
                  .hipWidth = 0.94f, .shoulderRadius = 0.27f, .armRadius = 0.17f, .legRadius = 0.22f, .neckRadius = 0.18f};
    BodyShape manMuscle{.shoulderWidth = 2.0f, .waistWidth = 0.98f, .chestDepth = 0.82f, .waistDepth = 0.58f,
                        .hipWidth = 1.0f, .shoulderRadius = 0.42f, .armRadius = 0.3f, .deltoidRadius = 0.36f,
                        .bareArms = true, .legRadius = 0.28f, .neckRadius = 0.27f, .pecRadius = 0.3f,
                        .trapsHeight = 0.3f, .bicepsRadius = 0.22f};
    BodyShape woman{.shoulderWidth = 0.86f, .waistWidth = 0.56f, .chestDepth = 0.54f, .waistDepth = 0.42f,
                    .hipWidth = 1.24f, .shoulderRadius = 0.2f, .armRadius = 0.13f, .deltoidRadius = 0.0f,
                    .bareArms = false, .legRadius = 0.19f, .thighScale = 1.4f, .neckRadius = 0.13f, .bustRadius = 0.17f};
    BodyShape womanMuscle{.shoulderWidth = 1.6f, .waistWidth = 0.7f, .chestDepth = 0.68f, .waistDepth = 0.5f,
                          .hipWidth = 1.28f, .shoulderRadius = 0.34f, .armRadius = 0.24f, .deltoidRadius = 0.29f,
                          .bareArms = true, .legRadius = 0.23f, .thighScale = 1.3f, .neckRadius = 0.2f, .bustRadius = 0.19f,
                          .trapsHeight = 0.24f, .bicepsRadius = 0.17f};

    // --- Skirt: a short flared cone over the hips ----------------------------------------------
    float skirtTop = 0.3f;       // top above the hips joint
    float skirtLength = 1.05f;   // down from the top
    float skirtTopOverhang = 0.05f;  // top radius beyond half the hip width
    float skirtFlare = 0.52f;    // bottom radius beyond half the hip width
    float skirtDepthScale = 0.82f;  // the cone is a little flatter front to back
    int skirtPleats = 14;
    float skirtPleatDepth = 0.06f;  // × the hem's radius
    float skirtBandHeight = 0.14f;  // a waistband round the top, a shade darker

    // --- Hair (sizes and offsets relative to the head's radius, from the head centre) ----------
    // Long and short hair share a cap of two side lobes and a crown: the lobes meet a little below
    // the top of the skull, so a parting shows from the brow to the crown. Each lobe is a sphere
    // squeezed in x.
    struct HairCap {
        glm::vec3 lobeOffset;  // the right lobe; the left one mirrors it
        float lobeRadius;
        float lobeSquash;      // x scale of each lobe
        glm::vec3 crownOffset;
        float crownRadius;
        float partingTilt;     // degrees the cap is turned about the face's axis (0: a middle parting)
    };
    // Long: a loose cap with a middle parting, a fall of strands down the back past the shoulders
    // (their tips at different lengths) and a lock down each side of the face.
    HairCap longCap{{0.44f, 0.14f, -0.13f}, 1.04f, 0.88f, {0.0f, 0.04f, -0.25f}, 1.04f, 0.0f};
    int longStrands = 5;
    float longStrandRadius = 0.36f;
    // Strand lengths from the middle outward; the tips make an uneven hem.
    float longStrandLength = 3.1f;
    float longStrandShorten = 0.28f;  // each strand out from the middle is this much shorter
    float longStrandSpread = 1.5f;    // the outermost strands' centres apart, x
    float longStrandFan = 7.0f;       // degrees each strand out from the middle leans outward
    float longStrandTop = 0.35f;      // the strands start this high
    float longFallBack = 0.62f;       // strand centres behind the head centre
    // At least this share of a strand's thickness stays behind the back of the chest.
    float longFallClearance = 0.55f;
    float longLockRadius = 0.3f;
    float longLockLength = 2.3f;
    float longLockDrop = 0.55f;  // lock centres below the head centre
    float longLockBack = 0.1f;   // lock centres behind the head centre
    // Short: a close cap with a side parting, a raised quiff over the brow and a nape at the back.
    HairCap shortCap{{0.34f, 0.12f, -0.12f}, 1.02f, 0.86f, {0.0f, 0.04f, -0.18f}, 0.98f, 16.0f};
    float shortQuiffRadius = 0.28f;
    float shortQuiffLength = 1.1f;
    glm::vec3 shortQuiffOffset{-0.1f, 0.76f, 0.64f};
    float shortQuiffTilt = 14.0f;  // degrees, its +x end lower
    // The nape: short locks side by side down the back of the head, their rounded tips making an
    // uneven edge above the neck (the long hair's strands, cut short), so the cut shows texture
    // from behind.
    int shortNapeLocks = 4;
    float shortNapeRadius = 0.36f;
    float shortNapeLength = 1.3f;
    float shortNapeShorten = 0.12f;  // each lock out from the middle is this much shorter
    float shortNapeSpread = 1.15f;   // the outermost locks' centres apart, x
    float shortNapeFan = 12.0f;      // degrees each lock out from the middle leans outward
    glm::vec3 shortNapeOffset{0.0f, -0.3f, -0.85f};
    float shortNapeTuck = 18.0f;     // degrees the tips tuck in toward the neck
    // Undercut: a tall block on top (the sides stay bare) and a fringe swept to one side (+x).
    glm::vec3 undercutTopSize{1.7f, 1.05f, 1.8f};
    float undercutTopRounding = 0.3f;
    float undercutTopRise = 0.85f;                  // centre above the head centre
    float undercutFringeRadius = 0.3f;
    float undercutFringeLength = 1.7f;
    glm::vec3 undercutFringeOffset{0.38f, 0.5f, 0.78f};
    float undercutFringeTilt = 38.0f;     // degrees from vertical, falling toward +x
    float undercutFringeForward = 25.0f;  // degrees tipped forward over the brow

    // --- Shoes (one object per foot, the feet are the shoes) ------------------------------------
    // Sneakers: a chunky white sole wider than the leg, a coloured upper, a white toe cap and a tab
    // standing up at the back, so they read from behind.
    glm::vec3 sneakerSoleSize{0.62f, 0.26f, 0.98f};
    glm::vec3 sneakerUpperSize{0.52f, 0.34f, 0.7f};
    glm::vec3 sneakerToeCapSize{0.48f, 0.24f, 0.3f};
    glm::vec3 sneakerTabSize{0.26f, 0.3f, 0.12f};
    float sneakerToe = 0.14f;  // shoe centre ahead of the leg, z
    float sneakerUpperBack = 0.08f;  // the upper sits this far behind the sole's centre
    float sneakerSoleRounding = 0.1f;
    float sneakerUpperRounding = 0.15f;
    // High heels: a slim shoe sloping from the raised heel down to the toe, a stiletto under the
    // back and a strap round the ankle, all in the shoe's colour.
    float heelShoeRounding = 0.06f;
    // The shoe's width and thickness; its length runs from behind the foot's cup to the toe.
    glm::vec2 heelShoeSize{0.38f, 0.14f};
    float heelToeReach = 0.52f;  // the toe's tip ahead of the leg, z
    // Height of the raised heel under the back of the shoe.
    float heelRise = 0.52f;
    float heelPinRadius = 0.11f;      // at the top; the pin narrows to the tip
    float heelPinTipRadius = 0.045f;
    // The pin stands behind the foot's cup by this share of its radius, so it shows from behind.
    float heelPinBehind = 0.4f;
    // The cup round the raised foot, from just below the leg's end up past the heel's top: height,
    // how far it reaches below the heel's top, × leg radius.
    float heelCounterHeight = 0.52f;
    float heelCounterSink = 0.4f;
    float heelCounterScale = 1.14f;
    float heelStrapHeight = 0.16f;
    float heelStrapRise = 0.2f;   // above the heel's top
    float heelStrapScale = 1.25f;   // × leg radius

    // --- Colours ---------------------------------------------------------------------------------
    Color skin{0.98f, 0.8f, 0.68f, 1.0f};
    Color manShirt{0.47f, 0.74f, 0.66f, 1.0f};
    Color womanShirt{0.72f, 0.64f, 0.95f, 1.0f};
    Color trousers{0.34f, 0.44f, 0.66f, 1.0f};
    Color skirt{0.96f, 0.36f, 0.62f, 1.0f};
    Color eyes{0.12f, 0.1f, 0.16f, 1.0f};
    Color glint{1.0f, 1.0f, 1.0f, 1.0f};
    Color brows{0.3f, 0.2f, 0.16f, 1.0f};
    Color manMouth{0.62f, 0.28f, 0.28f, 1.0f};
    Color womanMouth{0.9f, 0.26f, 0.42f, 1.0f};
    Color blush{1.0f, 0.62f, 0.62f, 1.0f};
    Color skirtBand{0.78f, 0.2f, 0.46f, 1.0f};
    Color sneakerSole{1.0f, 1.0f, 1.0f, 1.0f};
    Color sneakerUpper{0.22f, 0.5f, 0.98f, 1.0f};
    Color heelShoe{0.9f, 0.14f, 0.22f, 1.0f};
    // The hair colour a model starts with; the levels recolour it through the hair material.
    Color hair{1.0f, 0.85f, 0.35f, 1.0f};
    // How strongly the scene's rim light outlines every part of the model (Material::rimLight), so
    // the silhouette reads against the track.
    float rimLight = 0.8f;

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
