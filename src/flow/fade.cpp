// The fade routines: one opacity step per frame until the far end is passed.
#include "flow/fade.h"

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"

namespace pindrow {

void Fade::OnCreate() { imgFade = GetComponent<Image>(); }

void Fade::OnEnable() {
    if (Image* image = imgFade.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    for (const Ref<Text>& label : textToFade) {
        if (Text* t = label.Get()) t->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

void Fade::VisitRefs(RefVisitor& visitor) {
    visitor(textToFade);
    visitor(imgFade);
}

void Fade::DisableCoro() {
    if (Image* image = imgFade.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void Fade::Apply(float alpha) {
    if (Image* image = imgFade.Get()) image->SetColor({1.0f, 1.0f, 1.0f, alpha});
    for (const Ref<Text>& label : textToFade) {
        if (Text* t = label.Get()) t->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

Routine Fade::FadeCoro(bool fadeIn) {
    // The routine may belong to another object than this component's: check that it is still
    // here after every wait instead of trusting `this`.
    const Ref<Fade> self(this);
    float a = fadeIn ? 0.0f : 1.0f;
    Apply(a);
    co_await NextFrame{};
    while (true) {
        Fade* fade = self.Get();
        if (!fade) co_return;
        a += (fadeIn ? 1.0f : -1.0f) * fade->speed * fade->Time().frameTime;
        if (fadeIn ? a <= 1.0f : a >= 0.0f) {
            fade->Apply(a);
            co_await NextFrame{};
            continue;
        }
        fade->Apply(fadeIn ? 1.0f : 0.0f);
        if (!fadeIn) fade->GetObject().SetActive(false);
        co_return;
    }
}

}  // namespace pindrow
