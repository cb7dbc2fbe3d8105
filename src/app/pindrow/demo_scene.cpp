// The demo scene shown until the game scene is assembled: it exercises every drawing path (sky,
// lit and fogged meshes, a transparent one, particles, UI text and a filled bar).
#include <memory>

#include "app/pindrow/scene_builder.h"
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

namespace pindrow {

namespace {

// Turns slowly so a run shows motion (and a screenshot shows a frame that is not the first).
class DemoSpin : public Behaviour<DemoSpin> {
public:
    float degreesPerSecond = 45.0f;
    // Scaling by the frame time keeps the turn rate the same at any frame rate: 45 degrees per
    // second is 0.75 degrees in a 1/60 s frame.
    void OnFrame() override { GetTransform().Rotate({0.0f, degreesPerSecond * Time().frameTime, 0.0f}); }
};

}  // namespace

void BuildDemoScene(Scene& scene, const GameOptions& options) {
    (void)options;
    // Without a RenderSettings system in the scene the sky, fog and ambient light are left alone,
    // and the rest of the demo is still built.
    if (RenderSettings* settings = scene.GetSystem<RenderSettings>()) {
        settings->sky = {{0.32f, 0.58f, 0.95f, 1.0f}, {0.62f, 0.8f, 1.0f, 1.0f}, {0.96f, 0.93f, 0.98f, 1.0f}, true};
        settings->fog = true;
        // The boxes below run from z = 10 to z = 109 and the camera sits at z = -14, so the
        // farthest is about 123 units away: deep in the fog, but short of its end.
        settings->fogStartDistance = 25.0f;
        settings->fogEndDistance = 140.0f;
        settings->fogColor = {0.9f, 0.92f, 0.98f, 1.0f};
        settings->ambientLight = {0.5f, 0.5f, 0.56f, 1.0f};
    }

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();

    auto ground = std::make_shared<Material>("Ground", Color(0.62f, 0.64f, 0.68f, 1.0f));
    GameObject& track = scene.CreateObject("Track");
    track.GetTransform().SetPosition({0.0f, 0.0f, 90.0f});
    track.AddComponent<MeshRenderer>(MeshBuilder::Plane(10.0f, 220.0f, 1), ground);

    const Color colors[] = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.75f, 0.45f, 1}, {0.3f, 0.5f, 0.95f, 1}, {1.0f, 0.8f, 0.3f, 1}};
    // One mesh is shared by all twelve boxes; each box gets its own material.
    auto box = MeshBuilder::RoundedBox({2.0f, 2.0f, 2.0f}, 0.3f, 3);
    for (int i = 0; i < 12; ++i) {
        GameObject& o = scene.CreateObject("Box " + std::to_string(i));
        // i % 3 - 1 picks the column (x = -3, 0 or 3) while z grows by 9 with each box: box 4
        // stands at x = 0, z = 46.
        o.GetTransform().SetPosition({(i % 3 - 1) * 3.0f, 1.0f, 10.0f + i * 9.0f});
        // Colours repeat every four boxes and columns every three, so no colour comes twice in the
        // same column among the twelve.
        o.AddComponent<MeshRenderer>(box, std::make_shared<Material>("Box", colors[i % 4]));
        // Speeds run 30, 40, 50, 60 degrees per second in step with the colours, so boxes of one
        // colour turn alike.
        o.AddComponent<DemoSpin>().degreesPerSecond = 30.0f + 10.0f * static_cast<float>(i % 4);
    }
    auto glass = std::make_shared<Material>("Glass", Color(0.6f, 0.9f, 1.0f, 0.45f));
    glass->blendMode = BlendMode::Transparent;
    GameObject& gate = scene.CreateObject("Gate");
    // Stands between the boxes at z = 19 and z = 28, so there is something opaque behind the glass
    // to show through it.
    gate.GetTransform().SetPosition({0.0f, 2.5f, 24.0f});
    gate.AddComponent<MeshRenderer>(MeshBuilder::Box({9.0f, 5.0f, 0.3f}), glass);
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0.0f, 1.2f, 6.0f});
    ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1.2f), std::make_shared<Material>("Ball", Color(1.0f, 0.55f, 0.75f, 1)));

    GameObject& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0.0f, 1.0f, 8.0f});
    // Turns the object's local +z axis straight up.
    sparks.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& ps = sparks.AddComponent<ParticleSystem>(200);
    ps.loop = true;
    // Shorter than the shortest lifetime below (0.6 s), so a new round starts before the last
    // one's particles are gone.
    ps.duration = 0.5f;
    ps.burstCount = 20;
    ps.startSpeed = {3.0f, 6.0f};
    ps.startSize = {0.2f, 0.5f};
    ps.startLifetime = {0.6f, 1.2f};
    ps.startColorA = {1.0f, 0.9f, 0.3f, 1.0f};
    ps.startColorB = {1.0f, 0.4f, 0.7f, 1.0f};
    ps.gravityModifier = 0.6f;
    ps.fadeOut = true;
    ps.Play();

    // The camera rides behind and above the runner, pitched down, as in the game.
    GameObject& runner = scene.CreateObject("Runner");
    GameObject& cameraObject = scene.CreateObject("Main Camera", &runner);
    cameraObject.SetTag("MainCamera");
    // Local to the runner, which stays at the origin here. From a height of 12, a 30 degree pitch
    // meets the ground about 20.8 units ahead, near z = 6.8, between the ball and the sparks.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 12.0f, -14.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Camera>().fieldOfView = 60.0f;

    RectTransform& canvas = CreateUiObject(scene, "Canvas");
    canvas.GetObject().AddComponent<Canvas>();
    canvas.GetObject().AddComponent<CanvasScaler>();
    RectTransform& bar = CreateUiObject(scene, "Bar", &canvas.GetObject());
    // Hung from the top centre, the bar covers 140 to 184 units below the canvas top; the label
    // starts at 190, just under it.
    bar.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {700.0f, 44.0f}, {0.0f, -140.0f});
    auto& barBack = bar.GetObject().AddComponent<Image>();
    barBack.sprite = Sprite::RoundedRect(22.0f);
    barBack.SetColor({0.1f, 0.1f, 0.15f, 0.6f});
    RectTransform& fill = CreateUiObject(scene, "Fill", &bar.GetObject());
    // Stretched over the bar and 12 units smaller each way: 688 by 32 inside 700 by 44, a 6 unit
    // rim. The corner radii, 22 and 16, are half of each height, so both ends are round; change
    // them along with the sizes.
    fill.Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-12.0f, -12.0f}, {0.0f, 0.0f});
    auto& fillImage = fill.GetObject().AddComponent<Image>();
    fillImage.sprite = Sprite::RoundedRect(16.0f);
    fillImage.type = ImageType::Filled;
    fillImage.SetFillAmount(0.65f);
    fillImage.SetColor({0.55f, 0.9f, 0.3f, 1.0f});
    RectTransform& label = CreateUiObject(scene, "Label", &canvas.GetObject());
    label.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {1000.0f, 100.0f}, {0.0f, -190.0f});
    auto& text = label.GetObject().AddComponent<Text>();
    text.SetText("Pindrow demo scene");
    text.SetFontSize(64.0f);
    text.SetFontStyle(FontStyle::Bold);
    text.SetAlignment(TextAnchor::MiddleCenter);
}

}  // namespace pindrow
