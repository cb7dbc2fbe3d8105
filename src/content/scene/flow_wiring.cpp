// Laying the pacing and the interface's motion over the pages.
#include "content/scene/flow_wiring.h"

#include "content/scene/level_fade.h"
#include "content/scene/ui_kit.h"
#include "content/scene/video_toggle.h"
#include "ending/score_counter.h"
#include "flow/disable_on_tap.h"
#include "flow/fade.h"
#include "flow/frame_rate_limiter.h"
#include "flow/video.h"
#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "movement/touch_movement.h"
#include "ui_effects/btn_pulse.h"
#include "platform/core/scene.h"
#include "ui_effects/scale_on_able.h"
#include "ui_effects/shine_image.h"

namespace pindrow {

namespace {

constexpr float kReferenceHeight = 1920.0f;

// A shine streak across `button` (its size in reference pixels), moving right.
void Shine(UiKit& ui, GameObject& button, glm::vec2 size, float speed) {
    Image& streak = ui.Panel(button, "Shine", UiPlace::At({0.5f, 0.5f}, {size.y * 0.35f, size.y * 0.9f}), Color(1.0f, 1.0f, 1.0f, 0.35f),
                             Sprite::RoundedRect(size.y * 0.17f));
    streak.GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -20.0f});
    ShineImage& shine = streak.GetObject().AddComponent<ShineImage>();
    shine.moveSpeed = speed;
    shine.startPos = {-(0.5f * size.x - size.y * 0.3f), 0.0f};
}

void Pop(GameObject* object, float speed) {
    if (!object) return;
    object->AddComponent<ScaleOnAble>().scaleSpeed = speed;
}

GameObject* Find(const Ref<GameObject>& page, const char* path) { return page ? page->FindChild(path) : nullptr; }

}  // namespace

void FlowWiring::Build(Scene& scene, const GameOptions& options, const SceneStyle& style, const GameScene& game) {
    const FlowStyle& f = style.flow;
    const PageStyle& p = style.pages;
    GameObject* canvas = game.playPage ? game.playPage->Parent() : nullptr;
    if (!canvas) return;
    UiKit ui(scene, p);

    FrameRateLimiter& limiter = scene.CreateObject("Frame rate limiter").AddComponent<FrameRateLimiter>();
    limiter.MaxFrames = options.maxFps > 0 ? static_cast<float>(options.maxFps) : f.maxFrames;

    // The swipe reader for the stages that dash on a flick.
    scene.CreateObject("Swipe reader").AddComponent<TouchMovement>();

    // Every model carries a resting pulse that a bumper starts.
    if (CharacterManager* characters = game.characters.Get()) {
        for (const Ref<TransformableCharacter>& model : characters->transformableCharacters) {
            if (!model) continue;
            BtnPulse& pulse = model->GetObject().AddComponent<BtnPulse>();
            pulse.SetEnabled(false);
            pulse.growthBound = f.bumpPulse.x;
            pulse.shrinkBound = f.bumpPulse.y;
            pulse.approachSpeed = f.bumpPulse.z;
            pulse.wait = true;
            pulse.waitCounter = 2;
            pulse.waitSeconds = f.bumpPause;
            pulse.otherScale = true;
        }
    }

    // The tap to play goes away with the tap; its pill and the Next button shine.
    if (game.tapToPlay) {
        game.tapToPlay->AddComponent<DisableOnTap>();
        if (GameObject* pill = Find(game.tapToPlay, "Tap to play pill")) Shine(ui, *pill, {620.0f, 140.0f}, f.shineSpeed);
    }
    if (game.nextButton) Shine(ui, *game.nextButton, {560.0f, 160.0f}, f.shineSpeed);

    // Headings and the retry button pop in as their page opens.
    Pop(Find(game.winPage, "Well done"), f.popSpeed);
    Pop(Find(game.gameOverPage, "Failed"), f.popSpeed);
    Pop(game.retryButton.Get(), f.popSpeed);
    Pop(Find(game.mainMenuPage, "Level pill"), f.popSpeed);

    // The level's score, under the progress bar, for the stages that count points; its driver
    // sits beside the pages so that it hears every preparation.
    if (game.playPage) {
        const float top = p.safeMargin * kReferenceHeight;
        Text& label = ui.Label(*game.playPage, "Score", UiPlace::At({0.5f, 1.0f}, {500.0f, 90.0f}, {0.0f, -top - 170.0f}), "", p.headingSize * 0.7f,
                               FontStyle::Bold, p.coin, true);
        ScoreCounter& score = ui.Group(*canvas, "Score counter", UiPlace::Fill()).AddComponent<ScoreCounter>();
        score.scoreText = label;
    }

    // The fade that opens each level: drawn over every page, never in the way of a tap.
    Image& white = ui.Panel(*canvas, "Level fade", UiPlace::Fill(), Color(1.0f, 1.0f, 1.0f, 0.0f), Sprite::Solid());
    GameObject& fadeObject = white.GetObject();
    fadeObject.SetActive(false);
    Fade& fade = fadeObject.AddComponent<Fade>();
    fade.speed = f.fadeSpeed;
    ui.Group(*canvas, "Level fade driver", UiPlace::Fill()).AddComponent<LevelFade>().fade = fade;

    // The clean-capture mode: the interface shrunk out of sight; V switches it, --video starts in it.
    GameObject& videoObject = scene.CreateObject("Video");
    videoObject.SetActive(false);
    Video& video = videoObject.AddComponent<Video>();
    // The tap to play stays (it draws nothing but its pill), so the game can still be started.
    for (GameObject* child : canvas->Children()) {
        if (child != &fadeObject && !game.tapToPlay.Refers(child)) video.hide.emplace_back(*child);
    }
    if (GameObject* pill = Find(game.tapToPlay, "Tap to play pill")) video.hide.emplace_back(*pill);
    if (game.runner) {
        if (GameObject* meter = game.runner->FindChild("Meter")) video.hide.emplace_back(*meter);
    }
    video.SetEnabled(options.video);
    videoObject.AddComponent<VideoToggle>().video = video;
    videoObject.SetActive(true);
}

}  // namespace pindrow
