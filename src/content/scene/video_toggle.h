// VideoToggle: the V key switches the clean-capture mode (Video) on and off: on, the interface
// shrinks out of sight; off, it comes back at its own size. Leans on Video and the input snapshot.
#pragma once

#include "flow/video.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class VideoToggle : public Behaviour<VideoToggle> {
public:
    Ref<Video> video;

    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(video); }
};

}  // namespace pindrow
