// Switching the clean-capture mode.
#include "content/scene/video_toggle.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void VideoToggle::OnFrame() {
    Video* mode = video.Get();
    if (!mode || !Input::Current(GetScene()).KeyPressed(Key::V)) return;
    if (mode->IsEnabled()) {
        mode->SetEnabled(false);
        for (const Ref<GameObject>& shrunk : mode->hide) {
            // Restores a scale of exactly 1, so objects listed in hide must normally sit at 1;
            // empty references are skipped.
            if (GameObject* o = shrunk.Get()) o->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
    } else {
        // Nothing is shrunk here; that is left to Video.
        mode->SetEnabled(true);
    }
}

}  // namespace pindrow
