// Frame loops. Systems are added in frame order: input first (the snapshot), then the UI (which
// reads it), audio, haptics, the render settings, and the renderer last so it draws the UI laid
// out this frame.
#include "app/pindrow/game_runner.h"

#include <csignal>
#include <cstdio>
#include <memory>

#include <SDL2/SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/backend/gl_renderer.h"
#include "platform/backend/png_writer.h"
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

namespace pindrow {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

void Fail(const std::string& line) { std::fprintf(stderr, "pindrow: %s\n", line.c_str()); }

// Chooses the swap interval for the target frame rate and says whether the loop must pace
// itself by sleeping (no vsync, or a rate the display cannot divide).
bool ApplyFrameRate(SdlWindow& window, int target) {
    const int refresh = window.RefreshRate();
    if (target <= 0) return !window.SetSwapInterval(1);
    if (refresh > 0 && target <= refresh && refresh % target == 0) return !window.SetSwapInterval(refresh / target);
    window.SetSwapInterval(0);
    return true;
}

}  // namespace

int RunHeadless(const GameOptions& options, SceneBuilder build) {
    Scene scene(options.seed, std::make_unique<ManualClock>());
    scene.AddSystem<Input>();
    scene.AddSystem<UiSystem>();
    AudioSettings audio;
    audio.output = AudioOutput::Silent;
    scene.AddSystem<AudioSystem>(scene.log, audio);
    scene.AddSystem<Haptics>();
    scene.AddSystem<RenderSettings>();
    build(scene, options);
    std::signal(SIGINT, OnInterrupt);
    for (int frame = 0; (options.frames < 0 || frame < options.frames) && !interrupted; ++frame) {
        scene.Tick(kHeadlessFrame);
        scene.GetClock().AdvanceFrame(kHeadlessFrame);
    }
    scene.Suspend();
    return kExitOk;
}

int RunWindowed(const GameOptions& options, SceneBuilder build) {
    std::string error;
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(windowOptions, error);
    if (!window) {
        Fail(error);
        return kExitNoGpu;
    }
    // Declared before the scene: the input source and the rumble backend borrow it.
    SdlEvents events(*window);
    Scene scene(options.seed, std::make_unique<SteadyClock>());
    scene.AddSystem<Input>(std::make_unique<SdlInputSource>(events));
    scene.AddSystem<UiSystem>();
    AudioSystem& audio = scene.AddSystem<AudioSystem>(scene.log);
    scene.AddSystem<Haptics>(std::make_unique<SdlRumbleHaptics>(events));
    scene.AddSystem<RenderSettings>();
    GlRenderer& renderer = scene.AddSystem<GlRenderer>(*window);
    if (!renderer.Ok()) {
        Fail("the GPU cannot run the renderer: " + renderer.Error());
        return kExitNoGpu;
    }
    scene.log.Info("renderer: " + window->GlDescription() + " (" + window->VideoDriver() + ")");
    build(scene, options);

    int pacedFor = -2;
    bool selfPaced = false;
    bool paused = false;
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; options.frames < 0 || frame < options.frames;) {
        events.Pump();
        if (events.QuitRequested()) break;
        if (events.Paused() && options.screenshot.empty()) {
            if (!paused) {
                paused = true;
                audio.SetPaused(true);
                scene.Suspend();
            }
            events.WaitAndPump(100);
            continue;
        }
        if (paused) {
            paused = false;
            audio.SetPaused(false);
            last = SDL_GetPerformanceCounter();  // the pause is not a frame
        }
        if (scene.time.targetFrameRate != pacedFor) {
            pacedFor = scene.time.targetFrameRate;
            selfPaced = ApplyFrameRate(*window, pacedFor);
        }
        const bool shoot = !options.screenshot.empty() && scene.time.frameCount + 1 == static_cast<uint64_t>(options.atFrame);
        if (shoot) renderer.RequestCapture();

        const uint64_t now = SDL_GetPerformanceCounter();
        scene.Tick(static_cast<float>(static_cast<double>(now - last) / ticksPerSecond));
        last = now;
        ++frame;

        if (shoot) {
            if (!WritePng(options.screenshot, renderer.Capture(), error)) {
                Fail("cannot write the screenshot: " + error);
                return kExitError;
            }
            std::printf("pindrow: wrote %s (frame %d)\n", options.screenshot.c_str(), options.atFrame);
            break;
        }
        if (selfPaced && pacedFor > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double wait = 1.0 / pacedFor - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    scene.Suspend();
    return kExitOk;
}

}  // namespace pindrow
