// Component's own members: enabling, routines and the shortcuts into its scene. The hooks are
// called by the scene (scene.cpp) in the order of frame_order.h.
#include "platform/core/component.h"

#include <string>

#include "platform/core/scene.h"

namespace pindrow {

void Component::SetEnabled(bool value) { GetScene().SetComponentEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const { return enabled && created && owner && owner->ActiveInHierarchy(); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->ActiveInHierarchy()) {
        GetScene().log.Warning("a routine cannot start on inactive object '" + owner->Name() + "'");
        return {};
    }
    return GetScene().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().routines.Stop(handle); }

void Component::StopAllRoutines() { GetScene().routines.StopAllOf(*this); }

const FrameTime& Component::Time() const { return GetScene().time; }

RoutineFramePool* Component::RoutineFrames() const { return owner ? GetScene().routines.Frames() : nullptr; }

Random& Component::Rng() const { return GetScene().random; }

Log& Component::GetLog() const { return GetScene().log; }

}  // namespace pindrow
