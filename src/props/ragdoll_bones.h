// RagdollBones: the list of a ragdoll template's bone objects, parent before child, in the order
// of the animated character's bones it takes its pose from. Leans on the scene core only.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class RagdollBones : public Behaviour<RagdollBones> {
public:
    // The bones; a copy of the template points at the copy's own bones.
    std::vector<Ref<GameObject>> bones;

    void VisitRefs(RefVisitor& visitor) override { visitor(bones); }
};

}  // namespace pindrow
