// JuiceConfetti: two corner cannons and a rain of paper pieces with air drag and flutter.
#include "content/scene/juice_confetti.h"

#include <algorithm>
#include <cmath>

#include "content/scene/scene_style.h"
#include "content/scene/ui_kit.h"
#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

namespace {
// Share of the speed lost per second to the air, so pieces float down rather than drop.
constexpr float kDrag = 1.1f;
// Sideways flutter of a falling piece, units per second.
constexpr float kFlutter = 90.0f;
// The cannons aim this many degrees off straight up, toward the middle, give or take kSpread.
constexpr float kAim = 22.0f;
constexpr float kSpread = 16.0f;
}  // namespace

JuiceConfetti& JuiceConfetti::Build(UiKit& ui, GameObject& page, const JuiceStyle& style) {
    GameObject& group = ui.Group(page, "Confetti", UiPlace::Fill());
    JuiceConfetti& confetti = group.AddComponent<JuiceConfetti>();
    confetti.speed = style.confettiSpeed;
    confetti.gravity = style.confettiGravity;
    confetti.flightTime = style.confettiTime;
    const std::size_t colours = style.confettiColors.size();
    for (int i = 0; i < style.confettiPieces; ++i) {
        // Neighbours (which leave from different corners) share a colour, so both sides get all.
        const Color c = colours ? style.confettiColors[static_cast<std::size_t>(i / 2) % colours] : Color(1.0f);
        // Every third piece a streamer (long and thin), the others squares of paper.
        const glm::vec2 size = i % 3 == 2 ? glm::vec2(style.confettiSize.x * 0.45f, style.confettiSize.y * 2.4f) : style.confettiSize;
        Image& piece = ui.Panel(group, "Confetti piece", UiPlace::At({0.5f, 0.5f}, size), c, Sprite::RoundedRect(size.y * 0.2f));
        piece.GetObject().SetActive(false);
        confetti.pieces.push_back(piece);
    }
    confetti.state.resize(confetti.pieces.size());
    return confetti;
}

void JuiceConfetti::OnEnable() { Throw(); }

void JuiceConfetti::Throw() {
    const RectTransform* rect = GetObject().GetComponent<RectTransform>();
    const glm::vec2 half = rect ? rect->LocalRect().size * 0.5f : glm::vec2(540.0f, 960.0f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = state[i];
        if (i % 3 == 0) {
            // A third rains down over the whole width from above the top edge.
            p.position = {rng.Float(-half.x, half.x), half.y + rng.Float(20.0f, half.y * 0.5f)};
            p.velocity = {rng.Float(-120.0f, 120.0f), -rng.Float(0.0f, 300.0f)};
        } else {
            // The rest leave two cannons at the lower corners, aimed up and inward.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            p.position = {side * half.x * 0.95f, -half.y * 0.55f};
            const float degrees = kAim + rng.Float(-kSpread, kSpread);
            const float a = glm::radians(degrees) * -side;
            const float v = speed * rng.Float(0.55f, 1.0f);
            p.velocity = {std::sin(a) * v, std::cos(a) * v};
        }
        p.angle = rng.Float(0.0f, 360.0f);
        p.spin = rng.Float(-540.0f, 540.0f);
        p.tumble = rng.Float(0.0f, 6.2831853f);
        p.tumbleRate = rng.Float(5.0f, 12.0f);
        // The pieces leave in a short stream, not all in one frame.
        p.age = -rng.Float(0.0f, 0.25f);
        p.flying = true;
        if (Image* image = pieces[i].Get()) image->GetObject().SetActive(false);
    }
}

int JuiceConfetti::Flying() const {
    return static_cast<int>(std::count_if(state.begin(), state.end(), [](const Piece& p) { return p.flying; }));
}

void JuiceConfetti::OnFrame() {
    const float dt = std::min(Time().unscaledFrameTime, 0.1f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = state[i];
        Image* image = pieces[i].Get();
        if (!p.flying || !image) continue;
        p.age += dt;
        if (p.age < 0.0f) continue;
        GameObject& object = image->GetObject();
        if (p.age >= flightTime) {
            p.flying = false;
            object.SetActive(false);
            continue;
        }
        if (!object.ActiveSelf()) object.SetActive(true);
        p.velocity.y -= gravity * dt;
        p.velocity *= std::max(0.0f, 1.0f - kDrag * dt);
        p.tumble += p.tumbleRate * dt;
        p.position += (p.velocity + glm::vec2(std::sin(p.tumble) * kFlutter, 0.0f)) * dt;
        p.angle += p.spin * dt;
        Transform& t = object.GetTransform();
        t.SetLocalPosition({p.position.x, p.position.y, 0.0f});
        t.SetLocalEulerAngles({0.0f, 0.0f, p.angle});
        // Tumbling: the piece turns its edge to the viewer and back.
        t.SetLocalScale({std::abs(std::cos(p.tumble)) * 0.85f + 0.15f, 1.0f, 1.0f});
        // The last fifth of the flight fades out.
        const float fade = std::clamp((flightTime - p.age) / (flightTime * 0.2f), 0.0f, 1.0f);
        glm::vec4 c = image->GetColor();
        c.a = fade;
        image->SetColor(c);
    }
}

}  // namespace pindrow
