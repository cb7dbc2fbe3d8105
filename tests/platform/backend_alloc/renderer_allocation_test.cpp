// The renderer draws steady frames without allocating, its GL calls aside: meshes come and go
// (a level change replaces hundreds) and are drawn, copies are released and their slots reused.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../backend/gl_window_fixture.h"
#include "alloc_counter.h"
#include "platform/backend/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

class RendererAllocationTest : public testing::GlWindowTest {};

TEST_F(RendererAllocationTest, NewMeshesAndReleasedCopiesCostTheGameNoAllocationInTheRenderer) {
    constexpr int kWidth = 90, kHeight = 160;
    OpenWindow(kWidth, kHeight);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
    scene.AddSystem<UiSystem>();
    scene.AddSystem<RenderSettings>();
    // Not a scene system: only the measured draws below render.
    auto owned = std::make_unique<GlRenderer>(*window);
    GlRenderer& renderer = *owned;
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    scene.CreateObject("Sun").AddComponent<Light>();
    GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 2, -8});
    eye.AddComponent<Camera>();
    auto opaque = std::make_shared<Material>("Grey", Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto glass = std::make_shared<Material>("Glass", Color(0.2f, 0.4f, 0.9f, 0.5f));
    glass->blendMode = BlendMode::Transparent;

    // Every 150 frames a level change replaces the 100 pieces on show with 100 new meshes. The
    // old meshes are kept, so that no new mesh takes the address of one the renderer has seen.
    std::vector<GameObject*> live;
    std::vector<std::shared_ptr<Mesh>> meshes;
    meshes.reserve(1000);
    auto change = [&]() {
        for (GameObject* o : live) scene.Destroy(*o);
        live.clear();
        for (int k = 0; k < 100; ++k) {
            GameObject& o = scene.CreateObject("Piece");
            o.GetTransform().SetPosition({static_cast<float>(k % 7) - 3.0f, static_cast<float>(k / 7) * 0.3f, 4.0f});
            meshes.push_back(MeshBuilder::Box({0.5f, 0.5f, 0.5f}));
            o.AddComponent<MeshRenderer>(meshes.back(), k % 4 == 0 ? glass : opaque);
            live.push_back(&o);
        }
    };
    const glm::ivec2 size{kWidth, kHeight};
    change();  // warm-up: the lists reach their working size
    Frames(1);
    renderer.Draw(scene, size);
    uint64_t game = 0, all = 0;
    // Past the age at which unused copies are released, so released slots are reused too.
    for (int frame = 1; frame < 900; ++frame) {
        if (frame % 150 == 0) change();
        Frames(1);
        const testing::AllocationScope drawing;
        renderer.Draw(scene, size);
        game += drawing.GameCount();
        all += drawing.Count();
    }
    EXPECT_EQ(game, 0u) << "of " << all << " allocations while drawing";
}

}  // namespace
}  // namespace pindrow
