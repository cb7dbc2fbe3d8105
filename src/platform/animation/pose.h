// Pose: what a pose clip says about a model for one instant, limb by limb, relative to the rest
// placement the animator captured; and the blend of two poses. Leans on glm only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pindrow {

// The limb objects an animator drives, found by name below the model root (depth first, first
// match). The root is the animator's own object. A model may lack any of the named limbs.
// Build models as: root → "Hips" (pivot at hip height, local y = its height above the feet)
// → "Torso" (pivot at the waist) → "Head" (pivot at the neck), "ArmL", "ArmR" (pivots at the
// shoulders, hanging along -y); "Hips" → "LegL", "LegR" (pivots at the hip joints, along -y).
// Left is -x; the model faces +z. Meshes hang below their limb object, which is the joint.
enum class Limb : uint8_t { Root = 0, Hips, Torso, Head, ArmL, ArmR, LegL, LegR, Count };
inline constexpr int kLimbCount = static_cast<int>(Limb::Count);

// The object name a limb is found by: "" for Root, then "Hips", "Torso", "Head", "ArmL", "ArmR",
// "LegL", "LegR".
std::string_view LimbName(Limb limb);

// One limb's offset from rest: rotation after the rest rotation, position added to the rest
// position (in the parent's space), scale multiplying the rest scale.
struct LimbPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
};

struct Pose {
    std::array<LimbPose, kLimbCount> limbs{};
    // Bit (1 << limb) for each limb this pose drives; the others are at rest and left to lower layers.
    uint32_t mask = 0;

    LimbPose& operator[](Limb limb) { return limbs[static_cast<std::size_t>(limb)]; }
    const LimbPose& operator[](Limb limb) const { return limbs[static_cast<std::size_t>(limb)]; }
    // Marks a limb as driven and returns it for writing.
    LimbPose& Drive(Limb limb) {
        mask |= 1u << static_cast<uint32_t>(limb);
        return (*this)[limb];
    }
    bool Drives(Limb limb) const { return (mask >> static_cast<uint32_t>(limb)) & 1u; }
};

// The pose `t` of the way from `a` to `b` (0: a, 1: b). A limb driven by only one of them blends
// against rest; the result drives every limb either drives.
Pose BlendPoses(const Pose& a, const Pose& b, float t);

}  // namespace pindrow
