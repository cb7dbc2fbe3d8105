// CannonRecoil: the kick and the easing home.
#include "content/stages/cannon/cannon_recoil.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "shooting/shooting.h"

namespace pindrow {

void CannonRecoil::OnStart() {
    rest = GetTransform().LocalPosition();
    hasRest = true;
}

void CannonRecoil::OnEnable() {
    Shooting::OnShot.Unsubscribe<&CannonRecoil::Kick>(this);
    Shooting::OnShot.Subscribe<&CannonRecoil::Kick>(this);
}

void CannonRecoil::OnDisable() { Shooting::OnShot.Unsubscribe<&CannonRecoil::Kick>(this); }

void CannonRecoil::Kick() { offset = kick; }

void CannonRecoil::OnFrame() {
    if (!hasRest || offset == 0.0f) return;
    offset -= offset * std::clamp(returnRate * Time().frameTime, 0.0f, 1.0f);
    if (offset < 1e-3f) offset = 0.0f;
    Transform& t = GetTransform();
    // Back along the barrel's own axis, in its parent's space.
    t.SetLocalPosition(rest - t.LocalRotation() * glm::vec3(0.0f, 0.0f, offset));
}

}  // namespace pindrow
