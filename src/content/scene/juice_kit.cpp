// BuildJuice: where each effect is attached.
#include "content/scene/juice_kit.h"

#include <array>

#include "content/scene/juice_camera_punch.h"
#include "content/scene/juice_coin_flight.h"
#include "content/scene/juice_confetti.h"
#include "content/scene/juice_gem.h"
#include "content/scene/juice_look_change.h"
#include "content/scene/juice_scale_in.h"
#include "content/scene/juice_win_burst.h"
#include "content/scene/ui_kit.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_effects/scale_on_able.h"

namespace pindrow {

namespace {

// The win page's elements that pop in, top to bottom; a name may stand for a pair (a label and
// its shadow) that pop together.
constexpr std::array<const char*, 6> kPopIn = {"Well done", "Level", "Stage", "Stage arrow", "Next stage", "Payout"};

void DressWinPage(UiKit& ui, GameObject& page, const std::vector<Ref<GameObject>>& diamonds, const SceneStyle& style) {
    const JuiceStyle& j = style.juice;
    for (std::size_t i = 0; i < kPopIn.size(); ++i) {
        const std::string name = kPopIn[i];
        // An element that already pops by its own ScaleOnAble keeps that pop, and its shadow
        // gets the same one, so the two never part or fight over the scale.
        GameObject* element = page.FindChild(name);
        if (const ScaleOnAble* own = element ? element->GetComponent<ScaleOnAble>() : nullptr) {
            if (GameObject* shadow = page.FindChild(name + " shadow"); shadow && !shadow->GetComponent<ScaleOnAble>()) {
                ScaleOnAble& same = shadow->AddComponent<ScaleOnAble>();
                same.scaleSpeed = own->scaleSpeed;
                same.targetScale = own->targetScale;
            }
            continue;
        }
        for (const std::string& each : {name, name + " shadow"}) {
            GameObject* o = page.FindChild(each);
            if (!o) continue;
            JuiceScaleIn& pop = o->AddComponent<JuiceScaleIn>();
            pop.targetScale = o->GetTransform().LocalScale();
            pop.duration = j.scaleInTime;
            pop.delay = j.scaleInStagger * static_cast<float>(i);
        }
    }
    for (const Ref<GameObject>& d : diamonds) {
        if (Image* image = d->GetComponent<Image>()) DressGem(ui, *image, style.pages.diamond);
    }
    // Thrown behind the page's captions and figures (its backdrop), so none is ever covered.
    GameObject* backdrop = page.FindChild("Backdrop");
    JuiceConfetti::Build(ui, backdrop ? *backdrop : page, j);
}

void BuildPuff(Scene& scene, const SceneStyle& style) {
    const JuiceStyle& j = style.juice;
    GameObject& object = scene.CreateObject("Look change");
    JuiceLookChange& look = object.AddComponent<JuiceLookChange>();
    look.depth = j.squashDepth;
    look.duration = j.squashTime;
    GameObject& puffObject = scene.CreateObject("Look change puff", &object);
    // The system only moves and fades what the burst puts in it; it emits nothing itself.
    ParticleSystem& ps = puffObject.AddComponent<ParticleSystem>(j.puff.count);
    ps.burstCount = 0;
    ps.gravityModifier = -0.1f;
    ps.simulationSpace = ParticleSpace::World;
    // The cloud grows as it thins.
    ps.endSizeScale = 1.6f;
    ps.fadeOut = true;
    look.puff = ps;
    JuiceBurst& cloud = look.cloud;
    cloud = JuiceBurst(j.puff.count, 0x9e3779b97f4a7c15ULL);
    cloud.count = j.puff.count;
    cloud.speed = {j.puff.speed * 0.4f, j.puff.speed};
    cloud.size = {j.puff.size * 0.6f, j.puff.size};
    cloud.lifetime = {0.3f, 0.55f};
    cloud.colors = {j.puffColor, glm::mix(j.puffColor, Color(0.85f, 0.9f, 1.0f, j.puffColor.a), 0.6f)};
    cloud.radius = 1.2f;
}

// Confetti in the world, thrown up from the runner on the run-out as the level is won.
void BuildWinBurst(Scene& scene, const SceneStyle& style) {
    const JuiceStyle& j = style.juice;
    GameObject& object = scene.CreateObject("Win confetti");
    const int count = j.confettiPieces * 2;
    ParticleSystem& ps = object.AddComponent<ParticleSystem>(count);
    ps.burstCount = 0;
    ps.simulationSpace = ParticleSpace::World;
    ps.gravityModifier = 0.35f;
    ps.fadeOut = true;
    ps.endSizeScale = 0.7f;
    JuiceWinBurst& win = object.AddComponent<JuiceWinBurst>();
    win.confetti = ps;
    win.burst = JuiceBurst(count, 0xc0ffee5eedULL);
    JuiceBurst& b = win.burst;
    b.count = count;
    b.speed = {6.0f, 16.0f};
    b.size = {0.25f, 0.5f};
    b.lifetime = {1.2f, 2.4f};
    b.colors = j.confettiColors;
    b.pale = 0.15f;
    b.radius = 1.5f;
    b.aim = {0.0f, 1.0f, 0.0f};
    b.spread = 0.9f;
}

}  // namespace

void BuildJuice(Scene& scene, const GameScene& handles, GameObject& cameraObject, Text* payoutLabel, const SceneStyle& style) {
    const JuiceStyle& j = style.juice;
    UiKit ui(scene, style.pages);
    GameObject* page = handles.winPage.Get();
    if (page) DressWinPage(ui, *page, handles.diamonds, style);

    Camera* camera = cameraObject.GetComponent<Camera>();
    GameObject* canvas = page ? page->Parent() : nullptr;
    GameObject* icon = canvas ? canvas->FindChild("Menu UI/Coins/Coin icon") : nullptr;
    RectTransform* target = icon ? icon->GetComponent<RectTransform>() : nullptr;
    if (camera && canvas && target) JuiceCoinFlight::Build(ui, *canvas, *target, *camera, j);

    BuildPuff(scene, style);
    BuildWinBurst(scene, style);

    if (camera) {
        JuiceCameraPunch& punch = cameraObject.AddComponent<JuiceCameraPunch>();
        punch.camera = *camera;
        if (payoutLabel) punch.payoutLabel = *payoutLabel;
        punch.degrees = j.punchDegrees;
        punch.duration = j.punchTime;
    }
}

}  // namespace pindrow
