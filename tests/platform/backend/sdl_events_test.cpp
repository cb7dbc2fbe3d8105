// SDL event translation: the mouse is pointer 0 in window pixels with y up, SDL's mirrored
// events are taken once, key repeats are dropped, focus loss and minimising pause.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "gl_window_fixture.h"
#include "platform/backend/sdl_events.h"

namespace pindrow {
namespace {

// Feeds hand-built SDL events straight to SdlEvents and checks the input it queues and its paused
// and quit flags. Handle takes the events one at a time, and TakeInput hands over what has
// gathered since the last call. The window supplies the sizes from which the expected pointer
// positions are worked out.
class SdlEventsTest : public testing::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(200, 400);
        if (!window) GTEST_SKIP() << "no window can be made here: " << error;
        events = std::make_unique<SdlEvents>(*window);
        // Drawable pixels per window unit: 1 on an ordinary display, 2 where a 200 by 400 window
        // has 400 by 800 pixels. Mouse events come in window units.
        scale = glm::vec2(window->DrawableSize()) / glm::vec2(window->WindowSize());
    }
    // The handler was built on the window, so it goes before the base class tears down. After a
    // skipped SetUp it is null and the reset does nothing.
    void TearDown() override {
        events.reset();
        GlWindowTest::TearDown();
    }
    std::unique_ptr<SdlEvents> events;
    glm::vec2 scale{1.0f};
};

TEST_F(SdlEventsTest, MouseTouchAndKeys) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 30;
    events->Handle(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // a real finger mirrored as the mouse: taken as a finger
    events->Handle(e);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    events->Handle(f);
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;  // the mouse mirrored as a finger: already pointer 0
    events->Handle(f);
    f.type = SDL_FINGERUP;
    f.tfinger.touchId = 7;
    events->Handle(f);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_D;
    events->Handle(k);
    k.key.repeat = 1;
    events->Handle(k);

    // Seven events went in and four come out: both mirrored ones and the key repeat are dropped.
    const auto got = events->TakeInput();
    const glm::vec2 size = glm::vec2(window->DrawableSize());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], RawInputEvent::PointerDown(0, {10 * scale.x, size.y - 30 * scale.y}));
    // SDL gives finger positions as fractions with y down, so 0.25 from the top is 0.75 from the
    // bottom: (100, 300) in 200 by 400 pixels. Finger 42 becomes pointer 1, as 0 is the mouse's.
    EXPECT_EQ(got[1], RawInputEvent::PointerDown(1, {0.5f * size.x, 0.75f * size.y}));
    EXPECT_EQ(got[2], RawInputEvent::PointerUp(1, {0.5f * size.x, 0.75f * size.y}));
    EXPECT_EQ(got[3], RawInputEvent::KeyDown(Key::D));
    EXPECT_TRUE(events->TakeInput().empty());
}

TEST_F(SdlEventsTest, FocusAndMinimisePauseUntilBack) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    const struct {
        Uint8 event;
        bool paused;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_RESTORED, false}};
    EXPECT_FALSE(events->Paused());
    // The steps share one handler, so each starts from the state the last one left. The cast
    // prints the event as a number, since a Uint8 would print as a character.
    for (const auto& s : steps) {
        e.window.event = s.event;
        events->Handle(e);
        EXPECT_EQ(events->Paused(), s.paused) << int(s.event);
    }
    e.type = SDL_QUIT;
    events->Handle(e);
    EXPECT_TRUE(events->QuitRequested());
}

}  // namespace
}  // namespace pindrow
