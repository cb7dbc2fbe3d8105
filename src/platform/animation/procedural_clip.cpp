// The procedural poses. Limb axes: +x right, +y up, +z forward; arms and legs hang along -y from a
// pivot at the shoulder or hip, so a rotation about x swings them forward and back.
#include "platform/animation/procedural_clip.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

namespace {
constexpr float kTau = 6.28318530718f;

// Angles are in degrees; glm composes them so that the x rotation applies first, then y, then z.
glm::quat Euler(float xDeg, float yDeg, float zDeg) {
    return glm::quat(glm::radians(glm::vec3(xDeg, yDeg, zDeg)));
}

// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5, and input
// outside 0 to 1 is clamped.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// One cycle is two steps. The legs swing in opposition, and each arm swings against the leg on its
// own side.
void SampleRun(const ProceduralClip& clip, float phase, const PoseContext& c, Pose& out) {
    const float w = kTau * phase;
    // Faster running swings wider, within limits that keep the limbs believable.
    const float reach = std::clamp(0.55f + 0.3f * c.speed, 0.6f, 1.25f);
    // Peak leg swing in degrees. At amplitude 1 and speed 1, reach is 0.85 and the swing 32.3. The
    // 38 must match the divisor in ProceduralClip::Run, which turns degrees into amplitude.
    const float a = 38.0f * clip.amplitude * reach;
    const float s = std::sin(w);
    const float armShare = c.style ? 0.8f : 0.6f;
    out.Drive(Limb::LegL).rotation = Euler(a * s, 0, 0);
    out.Drive(Limb::LegR).rotation = Euler(-a * s, 0, 0);
    out.Drive(Limb::ArmL).rotation = Euler(-a * armShare * s, 0, c.style ? -6.0f : -3.0f);
    out.Drive(Limb::ArmR).rotation = Euler(a * armShare * s, 0, c.style ? 6.0f : 3.0f);
    out.Drive(Limb::Torso).rotation = Euler(8.0f * reach, c.style ? -5.0f * s : -2.0f * s, 0);
    out.Drive(Limb::Head).rotation = Euler(-4.0f * reach, 0, 0);
    LimbPose& hips = out.Drive(Limb::Hips);
    // The absolute value lifts the hips twice per cycle, highest when the legs are furthest apart
    // and at rest height when they pass. Scaling by hipsHeight keeps the bounce in proportion to
    // the model.
    hips.offset.y = 0.04f * c.hipsHeight * std::fabs(s);
    // The unstyled run adds a roll driven by the cosine, a quarter cycle away from the yaw, so the
    // hips tilt most while the legs pass each other.
    hips.rotation = c.style ? Euler(0, 3.0f * s, 0) : Euler(0, 7.0f * s, -5.0f * std::cos(w));
}

// Hips and legs are not driven, so this pose leaves them at rest.
void SampleIdle(const ProceduralClip& clip, float phase, Pose& out) {
    const float b = std::sin(kTau * phase) * clip.amplitude;
    out.Drive(Limb::Torso).rotation = Euler(1.5f * b, 0, 0);
    // The head tilts against the torso and trails it by 0.6 radians, about a tenth of a breath.
    out.Drive(Limb::Head).rotation = Euler(-2.0f * std::sin(kTau * phase - 0.6f) * clip.amplitude, 0, 0);
    out.Drive(Limb::ArmL).rotation = Euler(0, 0, -4.0f - 2.0f * b);
    out.Drive(Limb::ArmR).rotation = Euler(0, 0, 4.0f + 2.0f * b);
}

void SampleDance(const ProceduralClip& clip, float phase, const PoseContext& c, Pose& out) {
    const float w = kTau * phase;
    const float k = clip.amplitude;
    LimbPose& hips = out.Drive(Limb::Hips);
    hips.rotation = Euler(0, 0, 10.0f * k * std::sin(w));
    hips.offset.y = 0.05f * c.hipsHeight * std::fabs(std::sin(2.0f * w));
    // The torso is a child of the hips, so its opposite roll takes back 6 of their 10 degrees and
    // keeps the upper body more upright.
    out.Drive(Limb::Torso).rotation = Euler(0, 12.0f * k * std::sin(w), -6.0f * k * std::sin(w));
    out.Drive(Limb::Head).rotation = Euler(8.0f * k * std::sin(2.0f * w), 0, 0);
    // A negative z angle raises the left arm outwards, a positive one the right. Both arms share
    // the same sine term, so they alternate: when it is 1 at amplitude 1, the left is at 150
    // degrees and the right at 90.
    out.Drive(Limb::ArmL).rotation = Euler(0, 0, -(120.0f + 30.0f * std::sin(2.0f * w)) * k);
    out.Drive(Limb::ArmR).rotation = Euler(0, 0, (120.0f - 30.0f * std::sin(2.0f * w)) * k);
    // Clamping at zero moves one leg at a time: the left in the first half of the loop, the right
    // in the second.
    out.Drive(Limb::LegL).rotation = Euler(15.0f * k * std::max(0.0f, std::sin(w)), 0, 0);
    out.Drive(Limb::LegR).rotation = Euler(15.0f * k * std::max(0.0f, -std::sin(w)), 0, 0);
}

void SampleDie(const ProceduralClip& clip, float phase, const PoseContext& c, Pose& out) {
    const float e = Smooth(phase);
    const float k = clip.amplitude;
    // Rotating the hips about x by a negative angle tips the whole body backwards; lowering them
    // by most of their height lays it on the ground.
    LimbPose& hips = out.Drive(Limb::Hips);
    hips.rotation = Euler(-85.0f * e * k, 0, 0);
    // Amplitude scales the rotations but not this offset. With hips at height 1, the finished fall
    // moves them 0.8 down and 0.3 back.
    hips.offset = glm::vec3(0.0f, -0.8f * c.hipsHeight * e, -0.3f * c.hipsHeight * e);
    out.Drive(Limb::Head).rotation = Euler(-15.0f * e * k, 0, 0);
    out.Drive(Limb::ArmL).rotation = Euler(0, 0, -60.0f * e * k);
    out.Drive(Limb::ArmR).rotation = Euler(0, 0, 60.0f * e * k);
    out.Drive(Limb::LegL).rotation = Euler(10.0f * e * k, 0, -8.0f * e * k);
    out.Drive(Limb::LegR).rotation = Euler(10.0f * e * k, 0, 8.0f * e * k);
}

void SamplePop(const ProceduralClip& clip, float phase, Pose& out) {
    // Up past full size, a small dip below it, and settled exactly at 1 when the clip ends.
    const float s = 1.0f + clip.amplitude * std::sin(kTau * phase) * (1.0f - phase);
    // Scaling only the root resizes the whole model and leaves the other limbs undriven, so a pose
    // from a lower layer survives. With an overshoot of 0.2, the scale is 1.15 at phase 0.25 and
    // 0.95 at 0.75.
    out.Drive(Limb::Root).scale = glm::vec3(s);
}
}  // namespace

ProceduralClip ProceduralClip::Run(float cycleSeconds, float swingDegrees) {
    // A swing of 19 degrees becomes amplitude 0.5, which SampleRun multiplies by 38 again before
    // applying reach.
    return {Kind::Run, cycleSeconds, true, swingDegrees / 38.0f, 0};
}
ProceduralClip ProceduralClip::Idle(float breathSeconds) { return {Kind::Idle, breathSeconds, true, 1.0f, 0}; }
ProceduralClip ProceduralClip::Dance(float beatSeconds) { return {Kind::Dance, beatSeconds, true, 1.0f, 0}; }
ProceduralClip ProceduralClip::Die(float fallSeconds) { return {Kind::Die, fallSeconds, false, 1.0f, 0}; }
ProceduralClip ProceduralClip::Pop(float seconds, float overshoot) { return {Kind::Pop, seconds, false, overshoot, 0}; }

// Nothing here clears the pose: limbs the chosen sampler does not drive keep whatever the caller
// passed in.
void ProceduralClip::Sample(float time, const PoseContext& context, Pose& out) const {
    // The floor prevents a division by zero for a clip of zero length.
    const float len = std::max(length, 1e-3f);
    // A looping clip wraps, so 2.5 seconds into a 1 second clip is phase 0.5. A clip that does not
    // loop stays at phase 1 after its end, which keeps a fallen character lying down.
    float phase = loop ? std::fmod(std::max(time, 0.0f), len) / len : std::clamp(time / len, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Run: SampleRun(*this, phase, context, out); break;
        case Kind::Idle: SampleIdle(*this, phase, out); break;
        case Kind::Dance: SampleDance(*this, phase, context, out); break;
        case Kind::Die: SampleDie(*this, phase, context, out); break;
        case Kind::Pop: SamplePop(*this, phase, out); break;
    }
}

}  // namespace pindrow
