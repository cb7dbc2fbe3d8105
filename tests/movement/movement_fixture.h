// Shared set-up of the movement scenario tests: a headless scene with a game manager, and a
// listener that counts raises of a class-wide event and always unsubscribes.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "flow/game_manager.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "scene_fixture.h"

namespace pindrow::testing {

// Counts raises of `event` while it lives.
class RaiseCounter {
public:
    explicit RaiseCounter(Event<>& event) : event(event) { event.Subscribe<&RaiseCounter::Hit>(this); }
    ~RaiseCounter() { event.Unsubscribe<&RaiseCounter::Hit>(this); }
    RaiseCounter(const RaiseCounter&) = delete;
    RaiseCounter& operator=(const RaiseCounter&) = delete;
    void Hit() {
        ++count;
        if (onHit) onHit();
    }
    int count = 0;
    std::function<void()> onHit;

private:
    Event<>& event;
};

class MovementTest : public SceneTest {
protected:
    MovementTest() : manager(scene.CreateObject("game manager").AddComponent<GameManager>()) {
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        Frames(1);  // the manager starts: main menu, gameOver set
    }

    // Keys for the next frame.
    void KeyDown(Key key) { input->KeyDown(key); }
    void KeyUp(Key key) { input->KeyUp(key); }
    // A finger goes down at `at` in the next frame, which runs.
    void FingerDown(glm::vec2 at = {200, 400}) {
        fingerAt = at;
        input->PointerDown(at);
        Frames(1);
    }
    // The finger moves by `by` in the next frame, which runs.
    void Drag(glm::vec2 by) {
        fingerAt += by;
        input->PointerMove(fingerAt);
        Frames(1);
    }
    // The finger lifts in the next frame (not run).
    void FingerUp() { input->PointerUp(fingerAt); }

    // The lifecycle as the game manager runs it: the main menu prepares the level (gameOver set),
    // the tap to play starts it (OnNextLevel, then gameOver cleared).
    void PrepareLevel() { manager.SetPageState(PageState::MainMenu); }
    void StartPlay() { manager.StartGame(); }

    GameObject& Point(glm::vec3 position) {
        GameObject& o = scene.CreateObject("waypoint");
        o.GetTransform().SetPosition(position);
        return o;
    }

    GameManager& manager;
    ScriptedInputSource* input = nullptr;
    glm::vec2 fingerAt{0.0f};
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace pindrow::testing
