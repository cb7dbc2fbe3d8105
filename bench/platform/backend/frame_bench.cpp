// The cost of one drawn frame on the GPU (Mesa's llvmpipe where there is no other): a scene of
// 500 objects with fog, 200 particles and a UI layer, against an empty clear-and-present frame of
// the same size measured in the same run. Each frame ends with glFinish so the GPU's work counts.
// Reported per size: scene_ms, empty_ms and their ratio (the target is at most 4), and the CPU
// time of all threads per frame (scene_cpu_ms, empty_cpu_ms): llvmpipe rasterizes on a pool of
// threads, so wall time swings with the machine's load while the CPU time stays comparable.
// `triangles` and `coarser` say how much the levels of detail of distant meshes took away. The
// third argument is the sun's shadow quality (0 off, 1 contact, 2 low, 3 high), held fixed for the run;
// `shadow_casters` and `shadow_triangles` say what the shadow map drew.
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/backend/gl_renderer.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

void BuildScene(Scene& scene, ShadowQuality shadows) {
    auto& settings = scene.AddSystem<RenderSettings>();
    settings.shadowQuality = shadows;
    settings.autoShadowQuality = false;
    settings.fog = true;
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 150.0f;
    settings.fogColor = {0.9f, 0.9f, 0.95f, 1.0f};
    scene.CreateObject("Sun").AddComponent<Light>();
    GameObject& cam = scene.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 12, -14});
    cam.GetTransform().SetEulerAngles({30, 0, 0});
    cam.AddComponent<Camera>();

    scene.CreateObject("Ground").AddComponent<MeshRenderer>(MeshBuilder::Plane(12, 400), std::make_shared<Material>("Ground", Color(0.6f)));
    // Props as low-poly as the game's own (tens to a few hundred triangles each).
    const std::shared_ptr<Mesh> meshes[] = {MeshBuilder::Box(glm::vec3(1.2f)), MeshBuilder::Sphere(0.7f, 12, 8),
                                            MeshBuilder::RoundedBox(glm::vec3(1.2f), 0.2f, 2), MeshBuilder::Capsule(0.4f, 1.6f, 10, 3)};
    std::shared_ptr<Material> materials[4];
    for (int m = 0; m < 4; ++m) materials[m] = std::make_shared<Material>("M", Color(0.2f + 0.2f * m, 0.8f - 0.15f * m, 0.5f, 1.0f));
    materials[3]->blendMode = BlendMode::Transparent;
    materials[3]->SetBaseColor({0.5f, 0.8f, 1.0f, 0.5f});
    for (int i = 0; i < 500; ++i) {
        GameObject& o = scene.CreateObject("Object");
        o.GetTransform().SetPosition({static_cast<float>(i % 5) * 2.2f - 4.4f, 0.7f, 2.0f + static_cast<float>(i / 5) * 1.8f});
        o.AddComponent<MeshRenderer>(meshes[i % 4], materials[(i / 4) % 4]);
    }

    GameObject& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 1, 6});
    auto& ps = sparks.AddComponent<ParticleSystem>(200);
    std::vector<Particle> live(200);
    for (int i = 0; i < 200; ++i) {
        live[static_cast<std::size_t>(i)].position = {static_cast<float>(i % 20) * 0.3f - 3.0f, static_cast<float>(i / 20) * 0.3f, 0.0f};
        live[static_cast<std::size_t>(i)].startSize3D = glm::vec3(0.4f);
        live[static_cast<std::size_t>(i)].startColor = {255, 200, 80, 200};
    }
    ps.SetParticles(live);

    RectTransform& canvas = CreateUiObject(scene, "Canvas");
    canvas.GetObject().AddComponent<Canvas>();
    canvas.GetObject().AddComponent<CanvasScaler>();
    for (int i = 0; i < 6; ++i) {
        RectTransform& r = CreateUiObject(scene, "Panel", &canvas.GetObject());
        r.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {800.0f, 60.0f}, {0.0f, -120.0f - 90.0f * static_cast<float>(i)});
        auto& image = r.GetObject().AddComponent<Image>();
        image.sprite = Sprite::RoundedRect(30.0f);
        image.type = ImageType::Filled;
        image.SetFillAmount(0.2f + 0.13f * static_cast<float>(i));
        RectTransform& t = CreateUiObject(scene, "Label", &canvas.GetObject());
        t.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {800.0f, 60.0f}, {0.0f, -120.0f - 90.0f * static_cast<float>(i)});
        auto& text = t.GetObject().AddComponent<Text>();
        text.SetText("Level " + std::to_string(i + 1) + "  coins 1234");
        text.SetFontSize(44.0f);
        text.SetAlignment(TextAnchor::MiddleCenter);
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SceneFrameAgainstEmpty(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.hidden = true;
    options.vsync = false;
    options.allowOffscreen = true;
    std::string error;
    auto window = SdlWindow::Open(options, error);
    if (!window) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    {
        Scene scene;
        scene.AddSystem<UiSystem>();
        GlRenderer& renderer = scene.AddSystem<GlRenderer>(*window);
        if (!renderer.Ok()) {
            state.SkipWithError(renderer.Error().c_str());
            return;
        }
        BuildScene(scene, static_cast<ShadowQuality>(state.range(2)));
        for (int i = 0; i < 5; ++i) scene.Tick(1.0f / 60.0f);  // uploads and first layouts
        glFinish();

        using Clock = std::chrono::steady_clock;
        double emptySeconds = 0.0, sceneSeconds = 0.0, emptyCpu = 0.0, sceneCpu = 0.0;
        int64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const auto e0 = Clock::now();
            const double ec0 = ProcessCpuSeconds();
            glViewport(0, 0, window->DrawableSize().x, window->DrawableSize().y);
            glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            window->Present();
            glFinish();
            emptySeconds += std::chrono::duration<double>(Clock::now() - e0).count();
            emptyCpu += ProcessCpuSeconds() - ec0;
            state.ResumeTiming();

            const auto s0 = Clock::now();
            const double sc0 = ProcessCpuSeconds();
            scene.Tick(1.0f / 60.0f);
            glFinish();
            sceneSeconds += std::chrono::duration<double>(Clock::now() - s0).count();
            sceneCpu += ProcessCpuSeconds() - sc0;
            ++frames;
        }
        state.counters["scene_ms"] = sceneSeconds / static_cast<double>(frames) * 1e3;
        state.counters["empty_ms"] = emptySeconds / static_cast<double>(frames) * 1e3;
        state.counters["ratio"] = sceneSeconds / emptySeconds;
        state.counters["scene_cpu_ms"] = sceneCpu / static_cast<double>(frames) * 1e3;
        state.counters["empty_cpu_ms"] = emptyCpu / static_cast<double>(frames) * 1e3;
        state.counters["meshes"] = renderer.Stats().meshes + renderer.Stats().transparentMeshes;
        state.counters["particles"] = renderer.Stats().particles;
        state.counters["ui"] = renderer.Stats().uiItems;
        state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
        state.counters["coarser"] = renderer.Stats().coarserMeshes;
        state.counters["shadow_casters"] = renderer.Stats().shadowCasters;
        state.counters["shadow_triangles"] = static_cast<double>(renderer.Stats().shadowTriangles);
    }
}
BENCHMARK(BM_SceneFrameAgainstEmpty)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({540, 960, 2})
    ->Args({540, 960, 3})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pindrow
