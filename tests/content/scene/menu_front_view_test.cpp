// The menu's front view in the assembled game: while the menu shows, the frame is drawn from in
// front of the model with the key light from the front, and between frames the camera and the sun
// are the game's own; once play starts the drawn view swings back to the game camera; a menu with
// no model to show (a cannon stage) keeps the game camera.
#include <memory>

#include <gtest/gtest.h>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/bot/bot_input_source.h"
#include "content/scene/game_scene.h"
#include "content/scene/menu_front_view.h"
#include "flow/game_manager.h"
#include "headless_game.h"
#include "movement/interpolation.h"
#include "platform/core/scene.h"
#include "platform/core/scene_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// What the drawing of the last frame saw: the camera's place and view, the sun's direction.
struct DrawnView : SceneSystem {
    glm::vec3 eye{0.0f}, forward{0.0f}, sun{0.0f};
    void OnRender(Scene& scene) override {
        if (const Camera* camera = Camera::Main(scene)) {
            eye = camera->GetTransform().Position();
            forward = camera->GetTransform().Forward();
        }
        if (const Light* light = Light::Sun(scene)) sun = light->Direction();
    }
};

class MenuFrontViewTest : public testing::SceneTest {
protected:
    GameScene Build(int level) {
        const glm::vec2 screen{540.0f, 960.0f};
        auto source = std::make_unique<ScriptedInputSource>();
        source->SetScreenSize(screen);
        GameScene game = testing::BuildHeadlessGame(scene, level, std::move(source));
        scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game, screen));
        drawn = &scene.AddSystem<DrawnView>();
        return game;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }
    // The game's own camera and sun between frames.
    glm::vec3 GameEye() const { return Camera::Main(scene)->GetTransform().Position(); }
    glm::vec3 GameForward() const { return Camera::Main(scene)->GetTransform().Forward(); }
    glm::vec3 GameSun() const { return Light::Sun(scene)->Direction(); }
    DrawnView* drawn = nullptr;
};

TEST_F(MenuFrontViewTest, TheMenuIsDrawnFacingTheModelAndPlayFromTheGameCamera) {
    GameScene game = Build(1);
    Frames(5);
    ASSERT_TRUE(game.mainMenuPage->ActiveInHierarchy());
    const glm::vec3 heading = game.follower->GetTransform().Forward();
    const glm::vec3 model = game.characters->currentCharacter->GetTransform().Position();
    // Drawn: ahead of the model, looking back at it, lit from the front.
    EXPECT_GT(glm::dot(drawn->eye - model, heading), 5.0f);
    EXPECT_LT(glm::dot(drawn->forward, heading), -0.9f);
    EXPECT_LT(glm::dot(drawn->sun, heading), -0.2f) << "the key light travels toward the model's face";
    EXPECT_LT(drawn->sun.y, 0.0f) << "and down onto it";
    // Between frames: the chase camera behind the model and the game's sun.
    EXPECT_LT(glm::dot(GameEye() - model, heading), -5.0f);
    EXPECT_GT(glm::dot(GameForward(), heading), 0.5f);
    EXPECT_GT(glm::dot(GameSun(), heading), 0.0f);
    const glm::vec3 playSun = GameSun();

    // The bot taps to play; the swing ends within its time and the view is the game's again.
    for (int i = 0; i < 600 && game.mainMenuPage->ActiveInHierarchy(); ++i) Frames(1);
    ASSERT_FALSE(game.mainMenuPage->ActiveInHierarchy());
    const MenuFrontView* view = scene.FindObjectOfType<MenuFrontView>();
    ASSERT_TRUE(view);
    Frames(1);
    EXPECT_GT(view->Weight(), 0.0f) << "the view swings rather than cuts";
    Frames(static_cast<int>(view->swingSeconds * 60.0f) + 2);
    EXPECT_EQ(view->Weight(), 0.0f);
    EXPECT_LT(glm::distance(drawn->eye, GameEye()), 1e-4f);
    EXPECT_GT(glm::dot(drawn->forward, GameForward()), 0.9999f);
    EXPECT_GT(glm::dot(drawn->sun, playSun), 0.9999f) << "play keeps the game's light";
}

TEST_F(MenuFrontViewTest, AMenuWithoutAModelKeepsTheGameCamera) {
    // The first cannon stage of the catalogue hides the model from its menu on.
    GameScene game = Build(4);
    Frames(5);
    ASSERT_TRUE(game.mainMenuPage->ActiveInHierarchy());
    ASSERT_FALSE(game.characters->currentCharacter->GetObject().ActiveInHierarchy()) << "level 4 is no longer a cannon stage";
    EXPECT_LT(glm::distance(drawn->eye, GameEye()), 1e-4f);
    EXPECT_GT(glm::dot(drawn->sun, GameSun()), 0.9999f);
}

}  // namespace
}  // namespace pindrow
