// The eight models drawn side by side through the real renderer, from behind (the game camera's
// pitch and distance) and from the front: every model shows on screen. With
// PINDROW_MODELS_SHOT_DIR set, each view is also written there as a PNG to look at. Skips only
// when no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "character/transformable_character.h"
#include "content/models/character_models.h"
#include "platform/backend/gl_renderer.h"
#include "platform/backend/png_writer.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/ui_system.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// The game's window; four models at a time fit across it at the game camera's distance.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kSpacing = 2.7f;
const Color kSky{0.62f, 0.8f, 1.0f, 1.0f};

// The level hair colours, one per model.
const std::array<Color, 8> kHair = {Color(1.0f, 0.45f, 0.75f, 1), Color(0.25f, 0.55f, 1.0f, 1), Color(1.0f, 0.85f, 0.35f, 1),
                                    Color(0.12f, 0.12f, 0.14f, 1), Color(0.9f, 0.22f, 0.18f, 1), Color(0.35f, 0.85f, 0.45f, 1),
                                    Color(0.6f, 0.35f, 0.95f, 1),  Color(1.0f, 0.85f, 0.35f, 1)};

class CharacterModelsRenderTest : public testing::SceneTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.allowOffscreen = true;
        window = SdlWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        scene.AddSystem<UiSystem>();
        auto& settings = scene.AddSystem<RenderSettings>();
        settings.sky = {kSky, kSky, kSky, false};
        settings.ambientLight = {0.5f, 0.5f, 0.56f, 1.0f};
        renderer = &scene.AddSystem<GlRenderer>(*window);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        renderer->SetPresenting(false);

        GameObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<Light>();
        GameObject& ground = scene.CreateObject("Ground");
        ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(60.0f, 60.0f), std::make_shared<Material>("Ground", Color(0.62f, 0.64f, 0.68f, 1)));

        models = BuildAllCharacterModels(scene, nullptr);
        for (std::size_t i = 0; i < models.size(); ++i) {
            models[i]->GetTransform().SetPosition({(static_cast<float>(i % 4) - 1.5f) * kSpacing, 0.0f, 0.0f});
            models[i]->GetComponent<TransformableCharacter>()->ChangeHairColor(kHair[i]);
        }
        GameObject& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
    }

    // Draws the row from behind (as the game camera sees the runner) or from the front; given a
    // `closeUp` point, a narrow view of it from the same direction.
    const CapturedFrame& Shoot(bool front, const glm::vec3* closeUp = nullptr) {
        Transform& t = camera->GetTransform();
        // The game's camera sits 12 up and 14 back; the row is farther away so all eight fit.
        const glm::vec3 back{0.0f, 12.0f, front ? 14.0f : -14.0f};
        camera->fieldOfView = closeUp ? 22.0f : 60.0f;
        t.SetPosition(closeUp ? *closeUp + glm::normalize(glm::vec3(0.0f, 0.5f, front ? 0.866f : -0.866f)) * glm::length(back) : back);
        t.SetEulerAngles({30.0f, front ? 180.0f : 0.0f, 0.0f});
        renderer->RequestCapture();
        Frames(1);
        EXPECT_TRUE(renderer->HasCapture());
        return renderer->Capture();
    }

    void Save(const CapturedFrame& frame, const std::string& name) {
        const char* dir = std::getenv("PINDROW_MODELS_SHOT_DIR");
        if (!dir) return;
        std::string why;
        EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + ".png", frame, why)) << why;
    }

    std::string error;
    std::unique_ptr<SdlWindow> window;
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::array<GameObject*, 8> models{};
};

TEST_F(CharacterModelsRenderTest, EveryModelIsDrawnInEachLook) {
    // The background alone, from both sides, to compare each model's pixels with.
    for (GameObject* m : models) m->SetActive(false);
    const CapturedFrame emptyBack = Shoot(false);
    const CapturedFrame emptyFront = Shoot(true);

    const char* hairNames[] = {"long", "short", "undercut"};
    for (int group = 0; group < 2; ++group) {
        // The men (states 0-3), then the women (4-7); heels with the short hair.
        for (std::size_t i = 0; i < models.size(); ++i) models[i]->SetActive(static_cast<int>(i) / 4 == group);
        for (int hair = 0; hair < 3; ++hair) {
            for (GameObject* m : models) {
                auto* c = m->GetComponent<TransformableCharacter>();
                c->GotHair(static_cast<HairType>(hair));
                c->GotHeels(hair == 1);
            }
            for (bool front : {false, true}) {
                const CapturedFrame& frame = Shoot(front);
                Save(frame, std::string(group == 0 ? "men_" : "women_") + (front ? "front_" : "back_") + hairNames[hair]);
                const CapturedFrame& empty = front ? emptyFront : emptyBack;
                for (GameObject* m : models) {
                    if (!m->ActiveSelf()) continue;
                    const glm::vec3 chest = m->GetTransform().Position() + glm::vec3(0.0f, 3.0f, 0.0f);
                    const glm::vec3 p = camera->WorldToScreenPoint(chest, {kWidth, kHeight});
                    const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
                    EXPECT_GT(glm::distance(glm::vec3(frame.Pixel(x, y)), glm::vec3(empty.Pixel(x, y))), 0.1f)
                        << m->Name() << (front ? " from the front" : " from behind");
                }
            }
        }
    }
}

// Close views of each model in turn, from behind and from the front, to look at with
// PINDROW_MODELS_SHOT_DIR set (nothing to check without it).
TEST_F(CharacterModelsRenderTest, CloseViewsToLookAt) {
    if (!std::getenv("PINDROW_MODELS_SHOT_DIR")) GTEST_SKIP() << "PINDROW_MODELS_SHOT_DIR is not set";
    const char* hairNames[] = {"long", "short", "undercut"};
    for (std::size_t i = 0; i < models.size(); ++i) {
        for (GameObject* m : models) m->SetActive(m == models[i]);
        auto* c = models[i]->GetComponent<TransformableCharacter>();
        for (int hair = 0; hair < 3; ++hair) {
            c->GotHair(static_cast<HairType>(hair));
            c->GotHeels(hair == 2);
            for (bool front : {false, true}) {
                const glm::vec3 middle = models[i]->GetTransform().Position() + glm::vec3(0.0f, 2.6f, 0.0f);
                const CapturedFrame& frame = Shoot(front, &middle);
                Save(frame, "close_" + models[i]->Name() + "_" + hairNames[hair] + (front ? "_front" : "_back"));
            }
        }
    }
}

}  // namespace
}  // namespace pindrow
