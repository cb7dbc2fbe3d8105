// Named textures on the GPU: an image samples its texture from the store the right way up,
// tinted by its colour and keeping the texture's alpha; a replaced texture is drawn anew, and a
// name the store lacks draws as the plain colour.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl_window_fixture.h"
#include "platform/backend/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

constexpr int kWidth = 200, kHeight = 120;

class GlTextureTest : public testing::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        scene.AddSystem<UiSystem>();
        scene.AddSystem<RenderSettings>().sky = {{0, 0, 0, 1}, {}, {0, 0, 0, 1}, false};
        renderer = &scene.AddSystem<GlRenderer>(*window);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        renderer->SetPresenting(false);
        scene.CreateObject("Camera").AddComponent<Camera>();
        canvas = &CreateUiObject(scene, "Canvas");
        canvas->GetObject().AddComponent<Canvas>();
    }
    // An 80 × 80 image with its lower left corner at (x, 20) of the window.
    Image& Picture(float x, Sprite sprite, Color tint) {
        RectTransform& rect = CreateUiObject(scene, "Picture", &canvas->GetObject());
        rect.Set({0, 0}, {0, 0}, {0, 0}, {80, 80}, {x, 20});
        Image& image = rect.GetObject().AddComponent<Image>();
        image.sprite = std::move(sprite);
        image.SetColor(tint);
        return image;
    }
    const CapturedFrame& Render() {
        renderer->RequestCapture();
        Frames(1);
        EXPECT_TRUE(renderer->HasCapture());
        return renderer->Capture();
    }
    // The pixel at (x, y) from the window's lower left corner.
    static glm::vec4 At(const CapturedFrame& f, int x, int y) { return f.Pixel(x, kHeight - 1 - y); }

    GlRenderer* renderer = nullptr;
    RectTransform* canvas = nullptr;
};

void ExpectColor(glm::vec4 seen, glm::vec3 expected, const char* where) {
    EXPECT_NEAR(seen.r, expected.r, 0.03f) << where;
    EXPECT_NEAR(seen.g, expected.g, 0.03f) << where;
    EXPECT_NEAR(seen.b, expected.b, 0.03f) << where;
}

TEST_F(GlTextureTest, ImagesSampleTheirTextureTintedWithItsAlphaAndSeeReplacements) {
    // Top row red, green; bottom row blue, and a see-through white.
    TextureStore& store = TextureStore::Of(scene);
    std::string error;
    ASSERT_TRUE(store.Put("quads", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0}, error)) << error;
    Picture(10, Sprite::Texture("quads"), {1.0f, 0.5f, 1.0f, 1.0f});
    Picture(110, Sprite::Texture("no such texture"), {0.2f, 0.6f, 0.9f, 1.0f});

    {
        const CapturedFrame& f = Render();
        // Texel centres sit 20 pixels into each quarter of the 80-pixel image.
        ExpectColor(At(f, 30, 80), {1.0f, 0.0f, 0.0f}, "top left: red");
        ExpectColor(At(f, 70, 80), {0.0f, 0.5f, 0.0f}, "top right: green, tinted to half");
        ExpectColor(At(f, 30, 40), {0.0f, 0.0f, 1.0f}, "bottom left: blue");
        ExpectColor(At(f, 70, 40), {0.0f, 0.0f, 0.0f}, "bottom right: transparent, the sky shows");
        ExpectColor(At(f, 150, 60), {0.2f, 0.6f, 0.9f}, "a missing texture draws as the colour");
    }

    ASSERT_TRUE(store.Put("quads", 1, 1, {255, 255, 255, 255}, error)) << error;
    const CapturedFrame& f = Render();
    ExpectColor(At(f, 30, 80), {1.0f, 0.5f, 1.0f}, "the replacement is white, tinted");
    ExpectColor(At(f, 70, 40), {1.0f, 0.5f, 1.0f}, "and opaque everywhere");
}

}  // namespace
}  // namespace pindrow
