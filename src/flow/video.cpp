// Video: the hiding and the pause key.
#include "flow/video.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void Video::OnEnable() { Hide(); }

void Video::OnFrame() {
    if (Input::Current(GetScene()).KeyPressed(Key::Space)) GetScene().RequestDebugPause();
}

void Video::Hide() {
    for (const Ref<GameObject>& object : hide) {
        if (GameObject* o = object.Get()) o->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

}  // namespace pindrow
