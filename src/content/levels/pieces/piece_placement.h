// Placing piece objects on the track: the road's thickness that every piece stands on, and
// putting an object at a placement along the track. Leans on the scene core and the track path.
#pragma once

#include "content/levels/track_path.h"

namespace pindrow {

class GameObject;

// How thick the road (and the run-out's floor) is below height 0.
constexpr float kRoadThickness = 0.2f;

// Sets `object`'s local position and rotation to `at`.
void Place(GameObject& object, const TrackPlacement& at);

}  // namespace pindrow
