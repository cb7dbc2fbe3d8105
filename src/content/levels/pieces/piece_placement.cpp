// Putting piece objects at their place on the track.
#include "content/levels/pieces/piece_placement.h"

#include "platform/core/game_object.h"

namespace pindrow {

void Place(GameObject& object, const TrackPlacement& at) {
    object.GetTransform().SetLocalPosition(at.position);
    object.GetTransform().SetLocalRotation(at.rotation);
}

}  // namespace pindrow
