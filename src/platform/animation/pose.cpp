// Pose blending: shortest-arc interpolation of rotations, linear for offsets and scales.
#include "platform/animation/pose.h"

#include <algorithm>

namespace pindrow {

std::string_view LimbName(Limb limb) {
    static constexpr std::array<std::string_view, kLimbCount> names = {"", "Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    return names[static_cast<std::size_t>(limb)];
}

Pose BlendPoses(const Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Pose out;
    out.mask = a.mask | b.mask;
    for (int i = 0; i < kLimbCount; ++i) {
        const LimbPose& la = a.limbs[static_cast<std::size_t>(i)];
        const LimbPose& lb = b.limbs[static_cast<std::size_t>(i)];
        LimbPose& lo = out.limbs[static_cast<std::size_t>(i)];
        lo.rotation = glm::slerp(la.rotation, lb.rotation, t);  // glm takes the short way round
        lo.offset = glm::mix(la.offset, lb.offset, t);
        lo.scale = glm::mix(la.scale, lb.scale, t);
    }
    return out;
}

}  // namespace pindrow
