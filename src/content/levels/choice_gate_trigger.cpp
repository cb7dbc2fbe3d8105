// The choice gate's trigger: one call of DisablePortals per gate.
#include "content/levels/choice_gate_trigger.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace pindrow {

void ChoiceGateTrigger::OnTriggerEntry(Collider& other) {
    if (used || !playerLayer.Contains(other.GetObject().Layer())) return;
    ChoicePortal* gate = portal.Get();
    if (!gate) return;
    used = true;
    gate->DisablePortals();
}

}  // namespace pindrow
