// A runner-like demo scene drawn as the game draws it: a winding track of slabs, props and
// pickups on it, a capsule runner with a rim light, the sun's shadow, and the level scenery (open
// water with foam, islands, hills, clouds; lamps, stars and a moon at night). The camera and the
// runner move down the track each frame. Arguments: width, height, shadow quality (0 off, 1 contact,
// 2 low, 3 high) and night (0 or 1). Reports the mean and 99th percentile of the frame's wall time (each
// frame ends with glFinish) and the CPU time of all threads per frame. With PINDROW_SHOT_DIR set,
// writes the 20th frame of each run there as scenery_<day|night>_q<quality>_<width>.png.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/scenery/scenery_builder.h"
#include "platform/backend/gl_renderer.h"
#include "platform/backend/png_writer.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

// The track's end on z. BuildDemo lays points up to and including it, and the timed loop turns
// back 40 units short of it, so there is always road ahead of the runner.
constexpr float kLength = 320.0f;

// The one curve that track points, props, runner and camera all sample, which keeps them together.
// It sways at most 9 units to either side and repeats after about 346 units (2π · 55).
float TrackX(float z) { return 9.0f * std::sin(z / 55.0f); }

// Borrowed pointers to the two transforms that Place moves; the scene owns the objects, so a Demo
// must not be used after its scene is gone.
struct Demo {
    Transform* camera = nullptr;
    Transform* runner = nullptr;
};

Demo BuildDemo(Scene& scene, ShadowQuality quality, bool night) {
    Demo demo;
    auto& settings = scene.AddSystem<RenderSettings>();
    settings.shadowQuality = quality;
    // Keeps the quality given by the benchmark's argument for the whole run, so that runs can be
    // compared.
    settings.autoShadowQuality = false;
    settings.fog = true;
    settings.fogStartDistance = 40.0f;
    settings.fogEndDistance = 260.0f;
    settings.sky = night ? SkyGradient{{0.02f, 0.03f, 0.1f, 1}, {}, {0.1f, 0.12f, 0.25f, 1}, false}
                         : SkyGradient{{0.25f, 0.55f, 0.95f, 1}, {}, {0.8f, 0.9f, 1.0f, 1}, false};
    settings.fogColor = settings.sky.bottom;
    settings.ambientLight = {0.5f, 0.5f, 0.55f, 1.0f};

    GameObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({50, -30, 0});
    Light& sun = sunObject.AddComponent<Light>();

    SceneryParams params;
    // Each point is (x, z), so .y of these vectors is a world z. Steps of 8 from -40 to 320 give
    // 46 points; the negative ones put road behind the camera, which starts near z = -2.85.
    for (float z = -40.0f; z <= kLength; z += 8.0f) params.track.emplace_back(TrackX(z), z);
    params.night = night;
    params.lampSpacing = night ? 24.0f : 0.0f;
    SceneryBuilder::ApplySky(settings, &sun, params);
    SceneryBuilder::Build(scene, nullptr, params);

    const auto box = MeshBuilder::Box();
    const auto road = std::make_shared<Material>("road", night ? Color(0.55f, 0.5f, 0.6f, 1) : Color(0.95f, 0.78f, 0.82f, 1));
    // The floor only shadows the water below it, which the fog mostly hides: it casts nothing.
    road->castsShadows = false;
    const auto rail = std::make_shared<Material>("rail", Color(0.98f, 0.98f, 1.0f, 1));
    for (std::size_t i = 1; i < params.track.size(); ++i) {
        const glm::vec2 a = params.track[i - 1], b = params.track[i], mid = (a + b) * 0.5f;
        // The yaw is measured from +z, hence atan2(dx, dz): a straight piece gives 0, and equal
        // steps in x and z give 45 degrees.
        const float yaw = glm::degrees(std::atan2(b.x - a.x, b.y - a.y));
        GameObject& slab = scene.CreateObject("slab");
        slab.GetTransform().SetPosition({mid.x, -0.2f, mid.y});
        slab.GetTransform().SetEulerAngles({0, yaw, 0});
        // The extra 0.3 makes neighbouring slabs overlap a little, which covers the gaps that
        // would open where the track bends.
        slab.GetTransform().SetLocalScale({10.0f, 0.4f, glm::distance(a, b) + 0.3f});
        slab.AddComponent<MeshRenderer>(box, road);
        for (float side : {-1.0f, 1.0f}) {
            GameObject& r = scene.CreateObject("rail", &slab);
            // These values are multiplied by the slab's scale: 0.49 · 10 puts a rail 4.9 units
            // from the centre line, and the scale below makes it 0.03 · 10 = 0.3 wide and 1.5 ·
            // 0.4 = 0.6 high. Changing the slab's size changes its rails too.
            r.GetTransform().SetLocalPosition({side * 0.49f, 1.0f, 0.0f});
            r.GetTransform().SetLocalScale({0.03f, 1.5f, 1.0f});
            r.AddComponent<MeshRenderer>(box, rail);
        }
    }
    // Gates of props and pickups every 24 units.
    const auto ball = MeshBuilder::Sphere(0.5f, 16, 10);
    const auto rounded = MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.2f, 2);
    const std::shared_ptr<Material> colours[] = {std::make_shared<Material>("a", Color(0.3f, 0.8f, 0.4f, 1)),
                                                 std::make_shared<Material>("b", Color(0.95f, 0.75f, 0.1f, 1)),
                                                 std::make_shared<Material>("c", Color(0.4f, 0.5f, 0.95f, 1))};
    int k = 0;
    for (float z = 16.0f; z < kLength; z += 24.0f, ++k) {
        for (int j = -1; j <= 1; ++j) {
            GameObject& prop = scene.CreateObject("prop");
            prop.GetTransform().SetPosition({TrackX(z) + static_cast<float>(j) * 3.0f, 0.8f, z});
            prop.GetTransform().SetLocalScale(glm::vec3(1.2f));
            // For j = -1 and k = 0 the remainder is -1, which still counts as true, so shapes
            // alternate properly: gate 0 is ball, rounded, ball and gate 1 the reverse. The colour
            // index adds 1 to j first because a negative remainder there would index outside the
            // array.
            prop.AddComponent<MeshRenderer>((j + k) % 2 ? ball : rounded, colours[static_cast<std::size_t>((j + 1 + k) % 3)]);
        }
    }
    auto skin = std::make_shared<Material>("runner", Color(0.95f, 0.45f, 0.35f, 1));
    skin->rimLight = 1.0f;
    GameObject& runner = scene.CreateObject("runner");
    runner.AddComponent<MeshRenderer>(MeshBuilder::Capsule(0.45f, 1.8f, 16, 4), skin);
    GameObject& head = scene.CreateObject("head", &runner);
    head.GetTransform().SetLocalPosition({0, 1.2f, 0});
    head.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.35f, 16, 10), skin);
    demo.runner = &runner.GetTransform();

    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetEulerAngles({24, 0, 0});
    cameraObject.AddComponent<Camera>();
    demo.camera = &cameraObject.GetTransform();
    return demo;
}

// The camera's x is taken from the curve 8 units behind the runner, so it follows the bends late.
// Its rotation stays as BuildDemo set it.
void Place(const Demo& demo, float z) {
    demo.runner->SetPosition({TrackX(z), 0.9f, z});
    demo.camera->SetPosition({TrackX(z - 8.0f), 7.0f, z - 9.0f});
}

// This clock adds up the time of all the process's threads, so a difference between two readings
// can exceed the wall time between them.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SceneryFrame(benchmark::State& state) {
    // The final 0 keeps a driver already chosen in the environment. This has to happen before the
    // window is opened, when SDL picks its video driver.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.hidden = true;
    // With vsync on, a frame would wait for the display and its time would not show the cost of
    // drawing.
    options.vsync = false;
    options.allowOffscreen = true;
    std::string error;
    // Declared before the scene, so it is destroyed after the scene and the renderer that was
    // given a reference to it.
    auto window = SdlWindow::Open(options, error);
    if (!window) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    const auto quality = static_cast<ShadowQuality>(state.range(2));
    const bool night = state.range(3) != 0;
    Scene scene;
    scene.AddSystem<UiSystem>();
    GlRenderer& renderer = scene.AddSystem<GlRenderer>(*window);
    if (!renderer.Ok()) {
        state.SkipWithError(renderer.Error().c_str());
        return;
    }
    const Demo demo = BuildDemo(scene, quality, night);
    float z = 6.0f;
    // Untimed frames that take first-use costs out of the measurement and bring z from 6 to 9. The
    // capture is requested before the last Tick so that this frame is the one captured.
    for (int i = 0; i < 20; ++i) {
        Place(demo, z += 0.15f);
        if (i == 19) renderer.RequestCapture();
        scene.Tick(1.0f / 60.0f);
    }
    GlRenderer::WaitForGpu();
    if (const char* dir = std::getenv("PINDROW_SHOT_DIR")) {
        const std::string path = std::string(dir) + "/scenery_" + (night ? "night" : "day") + "_q" + std::to_string(state.range(2)) + "_" +
                                 std::to_string(state.range(0)) + ".png";
        // A failed write marks the run as skipped, so the timed loop has no iterations and the
        // empty check after it returns.
        if (!WritePng(path, renderer.Capture(), error)) state.SkipWithError(error.c_str());
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    double cpu = 0.0;
    for (auto _ : state) {
        Place(demo, z += 0.15f);
        if (z > kLength - 40.0f) z = 6.0f;
        const auto t0 = Clock::now();
        const double c0 = ProcessCpuSeconds();
        scene.Tick(1.0f / 60.0f);
        // Must come before the clocks are read: GL calls may return before their drawing is done.
        GlRenderer::WaitForGpu();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu += ProcessCpuSeconds() - c0;
    }
    if (frames.empty()) return;
    double sum = 0.0;
    for (double f : frames) sum += f;
    std::sort(frames.begin(), frames.end());
    state.counters["frame_ms"] = sum / static_cast<double>(frames.size());
    // With 300 sorted frames the index is 300 · 99 / 100 = 297, so two frames are slower.
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(frames.size());
    state.counters["meshes"] = renderer.Stats().meshes + renderer.Stats().transparentMeshes;
    state.counters["shadow_casters"] = renderer.Stats().shadowCasters;
    state.counters["water_triangles"] = static_cast<double>(renderer.Stats().waterTriangles);
}
// The fixed 300 iterations give each run the same number of samples and the same stretch of track,
// z from 9 to about 54.
BENCHMARK(BM_SceneryFrame)
    ->Args({540, 960, 0, 0})
    ->Args({540, 960, 1, 0})
    ->Args({540, 960, 2, 0})
    ->Args({540, 960, 3, 0})
    ->Args({540, 960, 3, 1})
    ->Args({1080, 1920, 1, 0})
    ->Args({1080, 1920, 3, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
}  // namespace pindrow
