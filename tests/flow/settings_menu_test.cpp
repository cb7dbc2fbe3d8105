// ConfigButton and Configbtn: the settings menu's buttons scale frame by frame as it opens and
// closes, on a real headless scene.
#include <gtest/gtest.h>

#include "flow/config_button.h"
#include "flow/configbtn.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

class SettingsMenuTest : public testing::SceneTest {
protected:
    SettingsMenuTest() {
        menu = &scene.CreateObject("menu").AddComponent<ConfigButton>();
        for (int i = 0; i < 2; ++i) {
            GameObject& b = scene.CreateObject("button " + std::to_string(i));
            b.AddComponent<Configbtn>();
            menu->buttons.emplace_back(b);
        }
    }
    GameObject& Button(int i) const { return *menu->buttons[static_cast<size_t>(i)]; }
    float Scale(int i) const { return Button(i).GetTransform().LocalScale().x; }

    ConfigButton* menu = nullptr;
};

enum Action { Frame, Open, Close };
struct Step {
    Action action;
    float scale;  // local scale of both buttons after the step
    bool shown;
};

TEST_F(SettingsMenuTest, ButtonsScaleFrameByFrame) {
    const Step steps[] = {
        // Enabled at ratio 1: collapsed at once, full size in the first frame.
        {Frame, 1.0f, true},
        // Closing: 0.2 per frame, hidden in the frame it drops below 0.01.
        {Close, 1.0f, true}, {Frame, 0.8f, true}, {Frame, 0.6f, true}, {Frame, 0.4f, true}, {Frame, 0.2f, true},
        {Frame, 0.0f, false}, {Frame, 0.0f, false},
        // Closing a closed menu changes nothing visible.
        {Close, 0.0f, false}, {Frame, 0.0f, false},
        // Opening from 0: shown collapsed, then 0.2 per frame up to full size.
        {Open, 0.0f, true}, {Frame, 0.2f, true}, {Frame, 0.4f, true}, {Frame, 0.6f, true}, {Frame, 0.8f, true},
        {Frame, 1.0f, true}, {Frame, 1.0f, true},
        // Reopened halfway through a close: grows back from where it stopped.
        {Close, 1.0f, true}, {Frame, 0.8f, true}, {Frame, 0.6f, true}, {Open, 0.6f, true}, {Frame, 0.8f, true},
        {Frame, 1.0f, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        switch (s.action) {
            case Frame: Frames(1); break;
            case Open: menu->OpenConfig(); break;
            case Close: menu->CloseConfig(); break;
        }
        for (int b = 0; b < 2; ++b) {
            EXPECT_NEAR(Scale(b), s.scale, 1e-5f) << b;
            EXPECT_EQ(Button(b).ActiveSelf(), s.shown) << b;
        }
    }
}

TEST_F(SettingsMenuTest, ToggleFlipsOpenAndTheButtonsFollow) {
    menu->ToggleConfig();
    EXPECT_TRUE(menu->open);
    EXPECT_TRUE(Button(0).GetComponent<Configbtn>()->grow);
    EXPECT_FALSE(Button(0).GetComponent<Configbtn>()->shrink);
    menu->ToggleConfig();
    EXPECT_FALSE(menu->open);
    EXPECT_TRUE(Button(1).GetComponent<Configbtn>()->shrink);
    EXPECT_FALSE(Button(1).GetComponent<Configbtn>()->grow);
}

TEST_F(SettingsMenuTest, AButtonClosedWhileHiddenShrinksAgainWhenShownDirectly) {
    Frames(1);
    menu->CloseConfig();
    Frames(5);
    ASSERT_FALSE(Button(0).ActiveSelf());
    menu->CloseConfig();  // hidden: does not animate, keeps shrink set
    Button(0).SetActive(true);
    Frames(1);
    EXPECT_NEAR(Scale(0), 0.2f, 1e-5f);  // the enable step grows it first
    Frames(4);
    EXPECT_NEAR(Scale(0), 1.0f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(Scale(0), 0.8f, 1e-5f);  // then the pending shrink runs
}

TEST_F(SettingsMenuTest, MissingButtonsAreSkipped) {
    menu->buttons.emplace_back();
    GameObject& plain = scene.CreateObject("no animation");
    menu->buttons.emplace_back(plain);
    plain.SetActive(false);
    menu->OpenConfig();
    EXPECT_TRUE(plain.ActiveSelf());
    menu->CloseConfig();
    EXPECT_FALSE(menu->open);
}

}  // namespace
}  // namespace pindrow
