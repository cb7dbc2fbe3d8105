// Fade: makes an interface image (and optionally some text labels) fully transparent when it is
// enabled, and fades them in or out over time with a routine the interface logic runs. Colours
// are white with a varying opacity. Leans on the UI image and text and the routine scheduler.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pindrow {

class Fade : public Behaviour<Fade> {
public:
    // Labels faded together with the image; may be empty.
    std::vector<Ref<Text>> textToFade;
    // The image on this object, looked up on creation.
    Ref<Image> imgFade;
    // Change of opacity per second.
    float speed = 2.0f;

    void OnCreate() override;
    // Image and labels become fully transparent at once.
    void OnEnable() override;
    void VisitRefs(RefVisitor& visitor) override;

    // A routine for the caller to start (StartRoutine): fades in from 0 to 1, or out from 1 to 0
    // and then hides this component's object. One step per frame of speed × frame time; it ends
    // early, doing nothing more, if this component is gone.
    Routine FadeCoro(bool fadeIn);
    // The image becomes fully opaque; the labels are left alone.
    void DisableCoro();

private:
    void Apply(float alpha);
};

}  // namespace pindrow
