// ActivateOnTriggerEnter: the sensor's one switch.
#include "props/activate_on_trigger_enter.h"

#include "platform/physics/collider.h"

namespace pindrow {

// Entrants on other layers do not use up the single firing, but a matching one does even when the
// target is missing.
void ActivateOnTriggerEnter::OnTriggerEntry(Collider& other) {
    if (fired || !collisionLayer.Contains(other.GetObject().Layer())) return;
    fired = true;
    if (GameObject* object = target.Get()) object->SetActive(true);
}

}  // namespace pindrow
