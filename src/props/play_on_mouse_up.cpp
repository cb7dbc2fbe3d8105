// PlayOnMouseUp: the release test.
#include "props/play_on_mouse_up.h"

#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void PlayOnMouseUp::OnFrame() {
    // The flag comes from this scene's input snapshot, and frames without a release end here
    // before ps is looked up.
    if (!Input::Current(GetScene()).pointer.released) return;
    if (ParticleSystem* system = ps.Get()) system->Play();
}

}  // namespace pindrow
