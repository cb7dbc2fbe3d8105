// RemoveOnTriggerEnter: the layer test.
#include "props/remove_on_trigger_enter.h"

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace pindrow {

void RemoveOnTriggerEnter::OnTriggerEntry(Collider& other) {
    // The test reads the layer of the collider's own object, and an entrant on another layer
    // changes nothing here.
    if (collisionLayer.Contains(other.GetObject().Layer())) GetObject().SetActive(false);
}

}  // namespace pindrow
