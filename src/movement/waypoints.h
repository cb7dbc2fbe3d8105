// Waypoints: the ordered track of a level template, the points the path follower walks in order.
// Leans on the scene core only; it has no behaviour of its own.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class Waypoints : public Behaviour<Waypoints> {
public:
    // The track's points in walking order; only their world positions matter.
    std::vector<Ref<GameObject>> waypoints;

    // Copies of a template point at the copied waypoints.
    void VisitRefs(RefVisitor& visitor) override { visitor(waypoints); }
};

}  // namespace pindrow
