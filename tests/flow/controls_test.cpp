// The small controls around the pages: hide-on-level-end, hide-on-prepare, the sound button,
// the video helper, driven through the real events and the real input snapshot.
#include <gtest/gtest.h>

#include "flow/disable_on_level_end.h"
#include "flow/disable_on_prepare_level.h"
#include "flow/disable_on_tap.h"
#include "flow/game_manager.h"
#include "manual_audio.h"
#include "flow/sound_button.h"
#include "flow/video.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

class ControlsTest : public testing::SceneTest {};

TEST_F(ControlsTest, HideOnLevelEndAndOnPrepareHideTheirObjectAndStopListening) {
    GameObject& onEnd = scene.CreateObject("end");
    onEnd.AddComponent<DisableOnLevelEnd>();
    GameObject& onPrepare = scene.CreateObject("prepare");
    onPrepare.AddComponent<DisableOnPrepareLevel>();
    scene.CreateObject("marker").AddComponent<DisableOnTap>();
    // Taken after all the components are enabled. The events are static, so the checks look at the
    // change from these counts and not at absolute numbers.
    const int endListeners = GameManager::OnLevelEnd.Count();
    const int prepareListeners = GameManager::OnPrepareLevel.Count();

    GameManager::OnPrepareLevel.Raise();
    EXPECT_TRUE(onEnd.ActiveSelf());
    EXPECT_FALSE(onPrepare.ActiveSelf());
    // The object hides itself and drops its listener while the event is still being raised, so the
    // event has to cope with a listener leaving during Raise.
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), prepareListeners - 1);

    GameManager::OnLevelEnd.Raise();
    EXPECT_FALSE(onEnd.ActiveSelf());
    EXPECT_EQ(GameManager::OnLevelEnd.Count(), endListeners - 1);

    // Shown again (the next main menu), they listen again, once.
    onEnd.SetActive(true);
    onPrepare.SetActive(true);
    // The counts must return exactly to their starting values; a higher one would mean that a
    // listener was added twice.
    EXPECT_EQ(GameManager::OnLevelEnd.Count(), endListeners);
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), prepareListeners);
}

TEST_F(ControlsTest, SoundButtonShowsTheIconOfTheVolume) {
    auto& audio = scene.AddSystem<AudioSystem>(scene.log, testing::ManualAudio());
    struct Case {
        float volume;
        bool on, off;
    };
    // Above 0.5 the on icon shows, below it the off icon, and at exactly 0.5 neither. The 0.5 case
    // follows 1.0, so the on icon must really be hidden there and not just left as it was.
    const Case cases[] = {{0.0f, false, true}, {1.0f, true, false}, {0.5f, false, false}, {0.49f, false, true},
                          {0.51f, true, false}};
    GameObject& on = scene.CreateObject("on");
    GameObject& off = scene.CreateObject("off");
    GameObject& buttonObject = scene.CreateObject("button");
    buttonObject.SetActive(false);
    SoundButton& button = buttonObject.AddComponent<SoundButton>();
    button.activeObject = on;
    button.disableObject = off;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        audio.SetListenerVolume(c.volume);
        buttonObject.SetActive(true);
        EXPECT_EQ(on.ActiveSelf(), c.on);
        EXPECT_EQ(off.ActiveSelf(), c.off);
        // The icons are chosen when the button is enabled, so it is switched off here to make the
        // next volume take effect on the next SetActive(true).
        buttonObject.SetActive(false);
    }
}

TEST_F(ControlsTest, SoundButtonToggleFlipsWhatIsVisibleInTheScene) {
    auto& audio = scene.AddSystem<AudioSystem>(scene.log, testing::ManualAudio());
    audio.SetListenerVolume(1.0f);
    GameObject& hiddenParent = scene.CreateObject("hidden parent");
    GameObject& on = scene.CreateObject("on");
    GameObject& off = scene.CreateObject("off", &hiddenParent);
    SoundButton& button = scene.CreateObject("button").AddComponent<SoundButton>();
    button.activeObject = on;
    button.disableObject = off;
    // The component was added to an active object before its icons were assigned, so the enabling
    // code is run again by hand. At volume 1 it leaves on shown and off hidden.
    button.OnEnable();
    hiddenParent.SetActive(false);
    off.SetActive(true);  // its own flag is set, but its parent hides it

    // The toggle looks at whether each icon is visible in the scene, parents included, and not at
    // its own flag alone.
    button.ToggleButton();

    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf()) << "not visible in the scene, so it is shown (its flag stays set)";
    EXPECT_EQ(audio.ListenerVolume(), 1.0f) << "the button does not change the volume";
    hiddenParent.SetActive(true);
    // With the parent active again, off is really visible, so this time the toggle hides it and
    // shows on.
    button.ToggleButton();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(ControlsTest, VideoShrinksItsObjectsAndSpaceRequestsADebugPause) {
    auto source = std::make_unique<ScriptedInputSource>();
    // The Input system takes ownership of the source below, so this reference is kept for
    // scripting keys afterwards.
    ScriptedInputSource& script = *source;
    scene.AddSystem<Input>(std::move(source));
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& videoObject = scene.CreateObject("video");
    videoObject.SetActive(false);
    // The empty reference at the end checks that unset entries are skipped. The objects are scaled
    // to zero when the video object is enabled, so the list has to be filled while it is inactive.
    videoObject.AddComponent<Video>().hide = {a, b, Ref<GameObject>()};
    videoObject.SetActive(true);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(0.0f));

    // Another key goes first, to show that only Space asks for the pause.
    script.KeyDown(Key::A, 0);
    Frames(1);
    EXPECT_FALSE(scene.DebugPaused());
    script.KeyDown(Key::Space, 0);
    Frames(1);
    // The pause takes effect only in development builds, but the request is expected in the log in
    // either kind of build.
    EXPECT_EQ(scene.DebugPaused(), kDevelopmentBuild);
    EXPECT_TRUE(ExpectLogged("debug pause requested", LogLevel::Debug));
}

}  // namespace
}  // namespace pindrow
