// The water jet's shader on the GPU: it compiles with the renderer, draws a jet where the beam
// runs across the view, and draws nothing once the jet has dissolved. Skipped when no OpenGL 3.3
// context can be made (run under xvfb-run, or with SDL's offscreen driver).
#include <gtest/gtest.h>

#include "gl_window_fixture.h"
#include "platform/backend/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "props/prop_kit.h"
#include "props/water_beam.h"

namespace pindrow {
namespace {

constexpr int kWidth = 180, kHeight = 320;
const Color kBackground{0.1f, 0.1f, 0.15f, 1.0f};

class WaterShaderTest : public testing::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        scene.AddSystem<RenderSettings>();
        renderer = &scene.AddSystem<GlRenderer>(*window);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        renderer->SetPresenting(false);
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        camera = &cameraObject.AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = kBackground;
        // A jet across the view, 8 units in front of the camera.
        WaterBeamParams params;
        params.position = {-4.0f, 1.0f, 4.0f};
        params.forward = {1.0f, 0.0f, 0.0f};
        params.maxLength = 8.0f;
        params.laserScale = 1.0f;
        beam = BuildWaterBeam(scene, params).GetComponent<WaterBeam>();
    }

    // Pixels of the next frame that differ clearly from the background.
    int WaterPixels() {
        renderer->RequestCapture();
        Frames(1);
        EXPECT_TRUE(renderer->HasCapture());
        const CapturedFrame& frame = renderer->Capture();
        int count = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (glm::distance(glm::vec3(frame.Pixel(x, y)), glm::vec3(kBackground)) > 0.15f) ++count;
            }
        }
        return count;
    }

    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
    WaterBeam* beam = nullptr;
};

TEST_F(WaterShaderTest, DrawsTheJetAndNothingOnceDissolved) {
    Frames(1);
    const int jet = WaterPixels();
    // A jet about 8 units long and 1 wide at 8 units: a band across most of the view.
    EXPECT_GT(jet, kWidth * 4);
    beam->StopWater();
    beam->DisablePrepare();
    Frames(20);  // a third of a second: "_Dissolve" above 1
    EXPECT_GT(beam->LaserMaterial()->GetFloat(WaterBeam::kDissolve), 1.0f);
    EXPECT_LT(WaterPixels(), jet / 20);
}

}  // namespace
}  // namespace pindrow
