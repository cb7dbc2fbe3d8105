// GateLabelFit: keeps the gates' floating labels ("Long hair", "Skirt", …) readable and out of
// the meter's way. Far away a label keeps its size; nearer than `fullSizeDistance` from the
// camera it stops growing on screen (it would otherwise fill the screen and be cut off at the
// edges); and as its gate comes within `hideFar` of the runner it shrinks away, before it reaches
// the height on screen where the meter floats over the runner's head. The player has read it by
// then, and the gate's pickup still shows what it gives. Sits on the runner.
// Leans on the scene's world-space canvases, the main camera and the runner's transform.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class GateLabelFit : public Behaviour<GateLabelFit> {
public:
    float fullSizeDistance = 24.0f;
    // Distances ahead of the runner (along the track) over which a gate's label shrinks away.
    float hideNear = 8.0f;
    float hideFar = 13.0f;
    // Frames between two searches for the labels of a newly built level (made only when the
    // scene's tree changed since the last one).
    int scanInterval = 20;

    // The share of its own size a label shows at `cameraDistance` from the camera, `ahead` of the
    // runner along the track: 1 far away, less once it would grow past its size at
    // fullSizeDistance, 0 once its gate is within hideNear.
    float Share(float cameraDistance, float ahead) const;

    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        for (Entry& e : labels) visitor(e.object);
    }

private:
    struct Entry {
        Ref<GameObject> object;
        float scale = 1.0f;
    };
    void Scan();

    std::vector<Entry> labels;
    int sinceScan = 0;
    bool scanned = false;
    uint64_t scannedShape = 0;
};

}  // namespace pindrow
