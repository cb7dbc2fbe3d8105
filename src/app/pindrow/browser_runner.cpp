// Frame loops of the browser build. The page owns the only thread: a frame is one animation
// callback, nothing blocks, and the game keeps running after main returns. A windowed run ticks
// with the page's clock (or fixed 1/60 s steps for the bot); a headless one runs many fixed
// frames per callback without drawing. Hidden tabs pause and mute the game; the page tells us.
#include "app/pindrow/browser_runner.h"

#ifdef __EMSCRIPTEN__

#include <cstdio>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/pindrow/game_runner.h"
#include "app/pindrow/session_monitor.h"
#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/bot/bot_input_source.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/browser_clock.h"
#include "platform/backend/gl_renderer.h"
#include "platform/backend/sdl_events.h"
#include "platform/backend/sdl_input_source.h"
#include "platform/backend/sdl_rumble_haptics.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"

namespace pindrow {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// Frames of a headless run per animation callback: enough to finish a level in seconds, few
// enough that the page stays responsive.
constexpr int kHeadlessFramesPerCallback = 120;
// A level that has not ended after this many frames of play is stuck.
constexpr int kMaxLevelFrames = 60 * 600;

// Everything a running game holds, kept for the life of the page. Members are destroyed in
// reverse order: the scene before the events and window it borrows.
struct BrowserGame {
    GameOptions options;
    GameContent content;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlEvents> events;
    std::unique_ptr<Scene> scene;
    GameScene game;
    std::unique_ptr<SessionMonitor> monitor;
    AudioSystem* audio = nullptr;
    BrowserClock* clock = nullptr;
    bool fixedSteps = false;
    bool hidden = false;
    bool resumed = false;
    bool firstFrameShown = false;
    double lastSeconds = 0.0;
    double startMs = 0.0;
    int frame = 0;
};

BrowserGame* running = nullptr;

void Fail(const std::string& line) { std::fprintf(stderr, "pindrow: %s\n", line.c_str()); }

bool Done(const BrowserGame& g) {
    if (g.options.frames >= 0 && g.frame >= g.options.frames) return true;
    return g.options.levels > 0 && static_cast<int>(g.monitor->Levels().size()) >= g.options.levels;
}

// The end of a run that was asked to stop: what a desktop run prints at exit, then a line the
// page (and its test) waits for. The page stays as it is.
void Finish(BrowserGame& g, const char* why) {
    g.scene->Suspend();
    g.monitor->Finish();
    if (g.options.stats) std::printf("%s\n", g.monitor->StatsJson((emscripten_get_now() - g.startMs) / 1000.0).c_str());
    std::printf("pindrow: run finished (%s)\n", why);
    std::fflush(stdout);
    EM_ASM({ if (Module["pindrowFinished"]) Module["pindrowFinished"](); });
}

// Tells the page once that the canvas shows the game (it takes its loading note away).
void ShownFrame(BrowserGame& g) {
    if (g.firstFrameShown || !g.window) return;
    g.firstFrameShown = true;
    EM_ASM({ if (Module["pindrowFirstFrame"]) Module["pindrowFirstFrame"](); });
}

// One fixed-step frame, timed like a headless desktop frame. False when the run is over.
bool StepFixed(BrowserGame& g) {
    g.monitor->BeforeFrame();
    const double before = emscripten_get_now();
    g.scene->Tick(kFixedFrame);
    g.monitor->AfterFrame((emscripten_get_now() - before) * 1000.0);
    ++g.frame;
    ShownFrame(g);
    if (g.monitor->PlayFrames() > kMaxLevelFrames) {
        Fail("level " + std::to_string(g.game.player->level) + " did not end after " + std::to_string(kMaxLevelFrames) + " frames");
        Finish(g, "stuck");
        return false;
    }
    if (Done(g)) {
        Finish(g, "done");
        return false;
    }
    return true;
}

EM_BOOL HeadlessFrame(double, void* user) {
    BrowserGame& g = *static_cast<BrowserGame*>(user);
    for (int i = 0; i < kHeadlessFramesPerCallback; ++i) {
        if (!StepFixed(g)) return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL WindowFrame(double, void* user) {
    BrowserGame& g = *static_cast<BrowserGame*>(user);
    g.events->Pump();
    if (g.hidden) return EM_TRUE;
    if (g.fixedSteps) return StepFixed(g) ? EM_TRUE : EM_FALSE;
    if (g.clock->Waiting()) return EM_TRUE;  // the frame-rate limit asked for a longer frame
    const double now = g.clock->Now();
    // The target frame rate on a faster display: animation frames that come too early are let
    // pass, as a swap interval would (a few milliseconds of slack for the callbacks' jitter).
    const int target = g.scene->time.targetFrameRate;
    if (target > 0 && !g.resumed && now - g.lastSeconds < 1.0 / target - 0.004) return EM_TRUE;
    // The first frame after a pause starts from now: the pause is not a frame.
    const float step = g.resumed ? kFixedFrame : static_cast<float>(now - g.lastSeconds);
    g.resumed = false;
    g.lastSeconds = now;
    g.monitor->BeforeFrame();
    g.scene->Tick(step);
    g.monitor->AfterFrame((g.clock->Now() - now) * 1e6);
    ++g.frame;
    ShownFrame(g);
    if (Done(g)) {
        Finish(g, "done");
        return EM_FALSE;
    }
    return EM_TRUE;
}

void AddHeadlessSystems(Scene& scene) {
    scene.AddSystem<Input>();
    scene.AddSystem<UiSystem>();
    AudioSettings audio;
    audio.output = AudioOutput::Silent;
    scene.AddSystem<AudioSystem>(scene.log, audio);
    scene.AddSystem<Haptics>();
    scene.AddSystem<RenderSettings>();
}

void AttachBot(BrowserGame& g, glm::vec2 screen) {
    if (!g.options.bot) return;
    if (Input* input = g.scene->GetSystem<Input>()) input->SetSource(std::make_unique<BotInputSource>(*g.scene, g.game, screen));
}

void Announce(const BrowserGame& g) {
    const Player* player = g.game.player.Get();
    std::printf("pindrow: starting at level %d (seed %llu%s)\n", player ? player->level : 0, static_cast<unsigned long long>(g.options.seed),
                g.options.bot ? ", bot" : "");
    std::fflush(stdout);
}

int StartHeadless(std::unique_ptr<BrowserGame> g) {
    g->scene = std::make_unique<Scene>(g->options.seed, std::make_unique<ManualClock>());
    AddHeadlessSystems(*g->scene);
    AddGameServices(*g->scene, g->options);
    g->game = BuildGameScene(*g->scene, g->options, g->content);
    AttachBot(*g, glm::vec2(g->options.width, g->options.height));
    g->monitor = std::make_unique<SessionMonitor>(*g->scene, g->game, g->options.levels > 0 || g->options.bot);
    Announce(*g);
    g->startMs = emscripten_get_now();
    running = g.release();
    emscripten_request_animation_frame_loop(HeadlessFrame, running);
    return kExitOk;
}

int StartWindowed(std::unique_ptr<BrowserGame> g) {
    std::string error;
    WindowOptions windowOptions;
    windowOptions.width = g->options.width;
    windowOptions.height = g->options.height;
    g->window = SdlWindow::Open(windowOptions, error);
    if (!g->window) {
        Fail(error);
        return kExitNoGpu;
    }
    g->events = std::make_unique<SdlEvents>(*g->window);
    g->fixedSteps = g->options.bot;
    std::unique_ptr<Clock> clock;
    if (g->fixedSteps) {
        clock = std::make_unique<ManualClock>();
    } else {
        auto browserClock = std::make_unique<BrowserClock>();
        g->clock = browserClock.get();
        clock = std::move(browserClock);
    }
    g->scene = std::make_unique<Scene>(g->options.seed, std::move(clock));
    Scene& scene = *g->scene;
    scene.AddSystem<Input>(std::make_unique<SdlInputSource>(*g->events));
    scene.AddSystem<UiSystem>();
    g->audio = &scene.AddSystem<AudioSystem>(scene.log);
    scene.AddSystem<Haptics>(std::make_unique<SdlRumbleHaptics>(*g->events));
    scene.AddSystem<RenderSettings>();
    AddGameServices(scene, g->options);
    GlRenderer& renderer = scene.AddSystem<GlRenderer>(*g->window);
    if (!renderer.Ok()) {
        Fail("the browser cannot run the renderer: " + renderer.Error());
        return kExitNoGpu;
    }
    scene.log.Info("renderer: " + g->window->GlDescription());
    g->game = BuildGameScene(scene, g->options, g->content);
    AttachBot(*g, glm::vec2(g->window->DrawableSize()));
    g->monitor = std::make_unique<SessionMonitor>(scene, g->game, g->options.levels > 0 || g->options.bot);
    Announce(*g);
    g->startMs = emscripten_get_now();
    if (g->clock) g->lastSeconds = g->clock->Now() - kFixedFrame;
    running = g.release();
    emscripten_request_animation_frame_loop(WindowFrame, running);
    return kExitOk;
}

}  // namespace

void UseBrowserFolders(GameOptions& options) {
    options.assetsDir = "/assets";
    options.dataDir = "/data/pindrow";
}

int RunInBrowser(const GameOptions& options, const GameContent& content) {
    auto g = std::make_unique<BrowserGame>();
    g->options = options;
    g->content = content;
    return options.headless ? StartHeadless(std::move(g)) : StartWindowed(std::move(g));
}

}  // namespace pindrow

// Called by the page when the tab is hidden or shown again: a hidden game is paused and silent,
// and what the systems buffer is written (the page may be closed without another word).
extern "C" EMSCRIPTEN_KEEPALIVE void PindrowSetHidden(int hidden) {
    using namespace pindrow;
    if (!running || !running->window || running->hidden == (hidden != 0)) return;
    running->hidden = hidden != 0;
    if (running->audio) running->audio->SetPaused(running->hidden);
    if (running->hidden) {
        running->scene->Suspend();
    } else {
        running->resumed = true;
    }
}

// Frames run so far, for the page and its test.
extern "C" EMSCRIPTEN_KEEPALIVE int PindrowFrames() { return pindrow::running ? pindrow::running->frame : 0; }

// The player's level number, for the page and its test (0 before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE int PindrowLevel() {
    const pindrow::Player* player = pindrow::running ? pindrow::running->game.player.Get() : nullptr;
    return player ? player->level : 0;
}

// How far the shown model stands to the side of the path (local x, in metres), for the page's
// test of steering.
extern "C" EMSCRIPTEN_KEEPALIVE float PindrowRunnerSideways() {
    const pindrow::CharacterManager* characters = pindrow::running ? pindrow::running->game.characters.Get() : nullptr;
    const pindrow::TransformableCharacter* model = characters ? characters->currentCharacter.Get() : nullptr;
    return model ? model->GetObject().GetTransform().LocalPosition().x : 0.0f;
}

#endif
