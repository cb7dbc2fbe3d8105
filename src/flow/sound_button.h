// SoundButton: the two-icon sound switch; shows the icon that matches the global listener
// volume when enabled and swaps the icons on a tap. Leans on the audio system's listener volume.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class SoundButton : public Behaviour<SoundButton> {
public:
    // Icon for sound on.
    Ref<GameObject> activeObject;
    // Icon for sound off.
    Ref<GameObject> disableObject;

    // Sound-on icon above volume 0.5, sound-off icon below it; at exactly 0.5 neither.
    void OnEnable() override;
    // Flips each icon from whether it is visible in the scene; the volume is left alone.
    void ToggleButton();

    void VisitRefs(RefVisitor& visitor) override {
        visitor(activeObject);
        visitor(disableObject);
    }
};

}  // namespace pindrow
