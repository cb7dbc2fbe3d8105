// The assembled game scene: every page the game manager shows is wired, every sound slot holds
// its own clip, the controls sit clear of the screen's top and bottom margins, the bot wins the
// first level through input alone, every win throws the reward diamonds anew, and the tuning file
// is read over the defaults with faults named by their path.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "character/character_manager.h"
#include "content/bot/bot_input_source.h"
#include "content/scene/content_reference.h"
#include "content/scene/game_feedback.h"
#include "content/scene/game_scene.h"
#include "content/scene/pause_control.h"
#include "flow/sound_manager.h"
#include "content/scene/target_picture.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "progress/levels/level_prefabs.h"
#include "progress/player.h"
#include "headless_game.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

// A fixture that drives the whole assembled game on the scene of its base class. Build adds the
// systems and the game to that scene, and nothing in it moves until Frames ticks it. A test calls
// Build once, since a second call would add every system and a second game to the same scene.
class GameSceneTest : public testing::SceneTest {
protected:
    // The game starts at level 1 with no storage, so no earlier run can change what a test sees.
    // With `bot` false no input is scripted and the menu simply stays up.
    GameScene Build(glm::vec2 screen, bool bot = false) {
        auto source = std::make_unique<ScriptedInputSource>();
        // The size is set before the source is handed to Input, because after the move the local
        // pointer is empty.
        source->SetScreenSize(screen);
        GameScene game = testing::BuildHeadlessGame(scene, 1, std::move(source));
        // The bot needs the finished game, which exists only once the build returns, so the
        // scripted source holds its place during the build and is replaced here.
        if (bot) scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game, screen));
        return game;
    }
    // The step is fixed at a sixtieth of a second, so 60 frames are one second and the bounds
    // written as 60 * 60 below are one minute of play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Tick(1.0f / 60.0f);
        }
    }
};

TEST_F(GameSceneTest, EveryPageOfTheManagerIsWiredAndTheMenuShowsFirst) {
    GameScene game = Build({540.0f, 960.0f});
    // One tick runs before anything is read, so the checks see the first frame's state and not the
    // one straight after the build.
    Frames(1);
    GameManager& m = *game.game;
    // The list holds the addresses of the manager's own fields, so the loop tests those very
    // references and a page built but never assigned to its field is caught.
    for (const Ref<GameObject>* page : {&m.TapToPlay, &m.skipLevelButton, &m.LevelwinCanvas, &m.MainMenuCanvas, &m.progressCanvas,
                                        &m.GameOverCanvas, &m.NewHighScore, &m.MenuUI, &m.title}) {
        EXPECT_TRUE(*page);
    }
    for (const Ref<Text>* label : {&m.levelText, &m.levelEndingCoins, &m.coinsText}) EXPECT_TRUE(*label);
    EXPECT_TRUE(m.configBtn);
    EXPECT_TRUE(m.gameOver);
    EXPECT_TRUE(m.MainMenuCanvas->ActiveInHierarchy());
    EXPECT_TRUE(m.TapToPlay->ActiveInHierarchy());
    EXPECT_FALSE(m.LevelwinCanvas->ActiveInHierarchy());
    EXPECT_EQ(m.levelText->GetText(), "Level 1");
    EXPECT_EQ(game.characters->transformableCharacters.size(), 8u);
    EXPECT_TRUE(game.levels->currentStreet);
    EXPECT_EQ(game.catalogueSize, static_cast<int>(game.levels->levelPrefabs.size()));
}

// The sounds are made on other threads while the scene is built: each slot still gets its own.
TEST_F(GameSceneTest, EverySoundSlotHoldsItsOwnClip) {
    // The returned handles are dropped: both components are looked up in the scene, which keeps
    // its objects after the GameScene value is gone.
    Build({540.0f, 960.0f});
    const SoundManager* sounds = scene.FindObjectOfType<SoundManager>();
    const GameFeedback* feedback = scene.FindObjectOfType<GameFeedback>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(feedback, nullptr);
    // A missing source or clip reads "(none)", so an unwired slot shows up as a name that differs
    // instead of a null dereference.
    auto name = [](const Ref<AudioSource>& s) { return s && s->clip ? s->clip->Name() : std::string("(none)"); };
    EXPECT_EQ(name(sounds->music), "music loop");
    EXPECT_TRUE(sounds->music->loop);
    EXPECT_EQ(name(sounds->levelWin), "jingle");
    EXPECT_EQ(name(sounds->buttonClick), "click");
    // The sizes are asserted, not just expected, because the loop below indexes three entries of
    // each list.
    ASSERT_EQ(sounds->shotSounds.size(), 3u);
    ASSERT_EQ(sounds->wobbleSounds.size(), 3u);
    for (std::size_t v = 0; v < 3; ++v) {
        // The index is part of the name, so slot 1 must hold "shot1" and not just some shot. Two
        // clips that changed places while being made on other threads fail here.
        EXPECT_EQ(name(sounds->shotSounds[v]), "shot" + std::to_string(v));
        EXPECT_EQ(name(sounds->wobbleSounds[v]), "wobble" + std::to_string(v));
    }
    // The run-out's steps rise in pitch: each blip crosses zero more often than the one before.
    auto crossings = [](const AudioClip& clip) {
        int n = 0;
        // A crossing is a pair of neighbouring frames of which exactly one is below zero. Zero
        // itself counts as not negative, so -0.2, 0.0, 0.3 is one crossing and 0.2, 0.0, 0.3 is
        // none. Starting at 1 keeps f - 1 in range, and a clip of one frame or none gives 0.
        for (int64_t f = 1; f < clip.Frames(); ++f) n += (clip.At(f - 1, 0) < 0.0f) != (clip.At(f, 0) < 0.0f);
        return n;
    };
    ASSERT_EQ(sounds->multiplySound.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // All five steps share one clip name, so the name cannot tell a swapped pair apart. The
        // crossings can, from the second step on, as the first has none before it.
        ASSERT_EQ(name(sounds->multiplySound[i]), "blip");
        if (i > 0) {
            EXPECT_GT(crossings(*sounds->multiplySound[i]->clip), crossings(*sounds->multiplySound[i - 1]->clip)) << i;
        }
    }
    ASSERT_NE(feedback->coinClip, nullptr);
    EXPECT_EQ(feedback->coinClip->Name(), "coin");
}

TEST_F(GameSceneTest, ControlsStayClearOfTheTopAndBottomMargins) {
    {
        const glm::vec2 screen{1080.0f, 1920.0f};
        GameScene game = Build(screen);
        Frames(1);  // the window size reaches the snapshot
        // Show every control at once: each page and the settings menu.
        for (const Ref<GameObject>* o : {&game.mainMenuPage, &game.playPage, &game.winPage, &game.gameOverPage, &game.skipButton,
                                         &game.soundButton, &game.vibrationButton}) {
            (*o)->SetActive(true);
        }
        // The pages were switched on after the last tick, so their rectangles may still be missing
        // or stale. Laying out directly brings them up to date without running the game's own
        // logic, which could hide the pages again.
        UiSystem::LayoutCanvases(scene);
        // Held as a Ref so that its address fits in the same list as the fields of the game.
        Ref<GameObject> pause = game.playPage->FindChild("Pause");
        for (const Ref<GameObject>* o : {&game.settingsButton, &game.soundButton, &game.vibrationButton, &game.skipButton, &game.nextButton,
                                         &game.retryButton, &pause}) {
            const UiRect r = (*o)->GetComponent<RectTransform>()->ScreenRect();
            SCOPED_TRACE((*o)->Name());
            // On this screen of 1920 rows, the whole control must lie between rows 96 and 1824.
            // The lower edge is held against the first bound and the upper edge against the
            // second, so a control that merely has its centre inside does not pass.
            EXPECT_GE(r.min.y, 0.05f * screen.y);
            EXPECT_LE(r.Max().y, 0.95f * screen.y);
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_LE(r.Max().x, screen.x);
        }
    }
}

// The progress bar's driver hears every preparation: after a natural win, the next level's bar is
// empty from the first frame it shows, not the last level's fill for half a second.
TEST_F(GameSceneTest, TheProgressBarStartsEveryLevelEmpty) {
    GameScene game = Build({540.0f, 960.0f}, true);
    GameObject* fillObject = game.playPage->FindChild("Progress/Bar fill");
    ASSERT_TRUE(fillObject && fillObject->GetComponent<Image>());
    // The reference is kept over the change of level, so the test relies on the bar being one
    // object that lives on and is not rebuilt for each level.
    const Image& fill = *fillObject->GetComponent<Image>();
    const int start = game.player->level;
    // The loop ends in the very frame the level number rises, or after a minute of scene time. A
    // bot that never wins therefore fails the assertion below and cannot hang the test.
    for (int i = 0; i < 60 * 60 && game.player->level == start; ++i) Frames(1);
    ASSERT_EQ(game.player->level, start + 1) << "a natural win";
    EXPECT_GT(fill.FillAmount(), 0.9f) << "the bar filled on the way to the goal";
    // On to the next level: watch every frame from the win page until the bar has shown a while.
    int shown = 0;
    for (int i = 0; i < 60 * 30 && shown < 40; ++i) {
        Frames(1);
        // Frames on the win page, or on anything else before the run, are not counted: only those
        // with the play page up belong to the next level.
        if (!game.playPage->ActiveInHierarchy()) continue;
        ++shown;
        // The first 30 shown frames, half a second, must stay under a tenth. Frames 31 to 40 are
        // only counted, which leaves the new run free to start filling the bar.
        if (shown <= 30) {
            EXPECT_LT(fill.FillAmount(), 0.1f) << "frame " << shown << " of the next level";
        }
    }
    // Without this the test would pass when the next level never starts, because the check inside
    // the loop would not run at all.
    EXPECT_EQ(shown, 40) << "the next level started";
}

TEST_F(GameSceneTest, TheBotWinsTheFirstLevelThroughInputAlone) {
    GameScene game = Build({540.0f, 960.0f}, true);
    const int start = game.player->level;
    for (int i = 0; i < 60 * 60 && game.player->level == start; ++i) Frames(1);
    // The player's level is raised by the win itself and not by leaving the win page, which is why
    // the page can still be inspected here.
    EXPECT_EQ(game.player->level, start + 1);
    EXPECT_TRUE(game.winPage->ActiveInHierarchy());
    // The comparison is strict, as a fill exactly on the 0.6 line counts as a loss. A look with
    // four of its six attributes right settles at about 0.667 and passes.
    EXPECT_GT(game.characters->Fill(), 0.6f);
    // The page names the level completed above the number of the next one.
    EXPECT_EQ(game.winPage->FindChild("Completed")->GetComponent<Text>()->GetText(), "Level 1 complete. Next:");
    EXPECT_EQ(game.winPage->FindChild("Level")->GetComponent<Text>()->GetText(), "Level 2");
}

// The settings fold-out opens where the title stands: the title steps aside while it is out.
TEST_F(GameSceneTest, TheSettingsFoldOutNeverCoversTheTitle) {
    GameScene game = Build({540.0f, 960.0f});
    Frames(2);
    GameManager& m = *game.game;
    ASSERT_TRUE(m.title->ActiveInHierarchy());
    // The fold-out is opened by a direct call, without a tap, so a failure here points at the
    // title's own rule and not at input. Two frames follow each change to let it take effect
    // before it is read.
    m.configBtn->OpenConfig();
    Frames(2);
    EXPECT_TRUE(game.soundButton->ActiveInHierarchy());
    EXPECT_FALSE(m.title->ActiveInHierarchy());
    m.configBtn->CloseConfig();
    Frames(2);
    // The title must also come back: hiding it for good would satisfy the checks above.
    EXPECT_TRUE(m.title->ActiveInHierarchy());
}

// The pause button stops the clock and the sound and shows the overlay; resuming goes on from
// where the run stood. The music loop plays from the start.
TEST_F(GameSceneTest, PauseStopsTheRunUntilResumed) {
    GameScene game = Build({540.0f, 960.0f}, true);
    // The bot has to tap through the menu first. Ten seconds bound the wait, and the assertion
    // after it covers both a menu never left and a run that ended during the extra second.
    for (int i = 0; i < 60 * 10 && !game.playPage->ActiveInHierarchy(); ++i) Frames(1);
    Frames(60);
    ASSERT_TRUE(game.playPage->ActiveInHierarchy());
    SoundManager* sounds = scene.FindObjectOfType<SoundManager>();
    ASSERT_TRUE(sounds && sounds->music);
    EXPECT_TRUE(sounds->music->IsPlaying());
    EXPECT_TRUE(sounds->music->loop);

    PauseControl* pause = game.playPage->FindChild("Pause")->GetComponent<PauseControl>();
    // Everything below goes through this pointer, so a missing component ends the test here.
    ASSERT_TRUE(pause);
    pause->Pause();
    // The position is read after the pause with no tick between them, so a single frame of
    // movement in the next 30 would break the exact comparison.
    const float z = game.runner->GetTransform().Position().z;
    Frames(30);
    EXPECT_EQ(game.runner->GetTransform().Position().z, z);
    EXPECT_TRUE(pause->overlay->ActiveInHierarchy());
    EXPECT_TRUE(scene.GetSystem<AudioSystem>()->Paused());
    pause->Resume();
    Frames(30);
    // The run goes forward along z, so a greater value shows that the runner moves again from
    // where it stood.
    EXPECT_GT(game.runner->GetTransform().Position().z, z);
    EXPECT_FALSE(pause->overlay->ActiveInHierarchy());
    EXPECT_FALSE(scene.GetSystem<AudioSystem>()->Paused());
    // The scale must be back at exactly 1, or the rest of the game would run slower or faster than
    // before the pause.
    EXPECT_EQ(scene.time.timeScale, 1.0f);
}

// The diamonds hide themselves as they land; the next win must throw and pay them again.
TEST_F(GameSceneTest, EveryWinThrowsTheDiamondsAndEachPaysOneCoin) {
    GameScene game = Build({540.0f, 960.0f}, true);
    // With no diamonds every count below would be zero on both sides and the test would prove
    // nothing.
    ASSERT_FALSE(game.diamonds.empty());
    const int diamonds = static_cast<int>(game.diamonds.size());
    // Counts the diamonds that are active. As each hides itself on landing, an active one is still
    // on its way and zero means all have landed.
    auto flying = [&] {
        int n = 0;
        for (const Ref<GameObject>& d : game.diamonds) n += d->ActiveInHierarchy();
        return n;
    };
    // The second round is the real test: it starts with diamonds hidden by the first, so they are
    // seen again only if the win shows them anew.
    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        const int level = game.player->level;
        for (int i = 0; i < 60 * 60 && game.player->level == level; ++i) Frames(1);
        ASSERT_EQ(game.player->level, level + 1);
        ASSERT_TRUE(game.winPage->ActiveInHierarchy());
        EXPECT_EQ(flying(), diamonds) << "every diamond is thrown as the page opens";
        // Taken after the win, so the coins picked up during the run are already included and the
        // difference measured below comes from the diamonds.
        const int coins = game.player->coins;
        // The bot waits for the last diamond to land before it taps on.
        for (int i = 0; i < 60 * 10 && flying() > 0; ++i) Frames(1);
        EXPECT_EQ(flying(), 0);
        EXPECT_TRUE(game.winPage->ActiveInHierarchy()) << "the bot tapped on before the diamonds landed";
        EXPECT_EQ(game.player->coins, coins + diamonds);
    }
}

TEST(TargetPictureTest, TheFigureShowsEveryAttributeOfTheLook) {
    TargetPicture picture;
    // The hair colour is the same for all four looks, so where two figures differ in colour or
    // size, the cause is one of the five arguments.
    auto look = [](bool man, HairType hair, bool muscle, bool saya, bool heels) {
        CharacterStats s;
        s.man = man;
        s.hairType = hair;
        s.muscle = muscle;
        s.saya = saya;
        s.heels = heels;
        s.SetHairColor({0.9f, 0.22f, 0.18f, 1.0f});
        return s;
    };
    using P = TargetPicture;
    const auto man = picture.Layout(look(true, HairType::ShortHair, false, false, false));
    // Differs from the plain man in muscle alone, so the broader torso and arm checked below can
    // come from nothing else.
    const auto strong = picture.Layout(look(true, HairType::ShortHair, true, false, false));
    const auto woman = picture.Layout(look(false, HairType::LongHair, false, true, true));
    const auto undercut = picture.Layout(look(false, HairType::LesbianHair, false, false, false));
    EXPECT_GT(strong[P::Torso].size.x, man[P::Torso].size.x) << "muscles are broader";
    EXPECT_GT(strong[P::LeftArm].size.x, man[P::LeftArm].size.x);
    EXPECT_LT(woman[P::Torso].size.x, man[P::Torso].size.x) << "the woman is slimmer";
    // Clothes, shoes and hair styles each show their own parts.
    struct Shown {
        const std::array<P::Shape, P::kPartCount>& figure;
        P::Part part;
        bool shown;
    };
    // A part that is shown in one look is, with the exception of the shaved sides, also checked as
    // hidden in another, so a figure that simply draws everything fails.
    for (const Shown& c : {Shown{man, P::SkirtHem, false}, Shown{woman, P::SkirtHem, true}, Shown{man, P::LeftHeel, false},
                           Shown{woman, P::LeftHeel, true}, Shown{man, P::HairBack, false}, Shown{woman, P::HairBack, true},
                           Shown{undercut, P::Fringe, true}, Shown{undercut, P::ShavedSides, true}, Shown{man, P::Fringe, false}}) {
        EXPECT_EQ(c.figure[c.part].shown, c.shown) << "part " << c.part;
    }
    EXPECT_NE(man[P::LeftLeg].color, woman[P::LeftLeg].color) << "trousers, or bare legs under a skirt";
    EXPECT_NE(man[P::LeftShoe].color, woman[P::LeftShoe].color) << "sneakers or heels";
    EXPECT_EQ(woman[P::HairCap].color, Color(0.9f, 0.22f, 0.18f, 1.0f)) << "the hair in the target's colour";
    // Every look has a face on its head, the lashes only on the woman, and the face is drawn over
    // the hair.
    for (const auto* figure : {&man, &strong, &woman, &undercut}) {
        const P::Shape& head = (*figure)[P::Head];
        for (P::Part part : {P::LeftEye, P::RightEye, P::LeftBrow, P::RightBrow, P::Mouth}) {
            const P::Shape& s = (*figure)[part];
            EXPECT_TRUE(s.shown) << "part " << part;
            // The distance between the centres plus half the part's width must stay under half the
            // head's width, which keeps the whole part inside. A part 10 wide and 15 off centre
            // reaches 20, which fits a head 60 wide with its half of 30.
            EXPECT_LT(glm::abs(s.centre.x - head.centre.x) + s.size.x * 0.5f, head.size.x * 0.5f) << "part " << part << " off the face";
            EXPECT_LT(glm::abs(s.centre.y - head.centre.y) + s.size.y * 0.5f, head.size.y * 0.5f) << "part " << part << " off the face";
        }
        // Heights grow upwards in the layout, so the eyes have the larger y. The left eye is the
        // one at the smaller x.
        EXPECT_GT((*figure)[P::LeftEye].centre.y, (*figure)[P::Mouth].centre.y);
        EXPECT_LT((*figure)[P::LeftEye].centre.x, (*figure)[P::RightEye].centre.x);
    }
    EXPECT_TRUE(woman[P::LeftLash].shown && undercut[P::RightLash].shown);
    EXPECT_FALSE(man[P::LeftLash].shown || strong[P::RightLash].shown);
    EXPECT_NE(man[P::Mouth].color, woman[P::Mouth].color) << "the woman's lips";
    // The position in the enum decides what covers what, so moving the eyes ahead of the fringe in
    // that list would break this rule.
    EXPECT_GT(P::LeftEye, P::Fringe);
}

TEST(SceneStyleTest, TuningFileOverridesDefaultsAndAMissingFileIsTheDefaults) {
    testing::TempFolder folder;
    const auto file = folder.path / "tuning.json";
    LevelFaults faults;
    EXPECT_EQ(LoadSceneStyle(file, faults).runner.speed, SceneStyle{}.runner.speed);  // no file: defaults, by design
    EXPECT_TRUE(faults.empty());

    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(file) << R"({"runner": {"speed": 12.5}, "camera": {"offset": [0, 10, -12]}, "world": {"sunIntensity": 0.5},
                               "track": {"road": [0.5, 0.5, 0.6], "waterDepth": 0}})";
    SceneStyle style = LoadSceneStyle(file, faults);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front().Message();
    EXPECT_EQ(style.runner.speed, 12.5f);
    EXPECT_EQ(style.camera.offset, glm::vec3(0.0f, 10.0f, -12.0f));
    EXPECT_EQ(style.world.sunIntensity, 0.5f);
    // The file gives three channels and the alpha is filled in as 1.
    EXPECT_EQ(style.track.road, Color(0.5f, 0.5f, 0.6f, 1.0f));
    // Zero is a legal depth here and must not be mistaken for a value left out.
    EXPECT_EQ(style.track.waterDepth, 0.0f);
    // The file names the camera's offset only. Its other fields keep their defaults, so a section
    // is merged field by field and not replaced as a whole.
    EXPECT_EQ(style.camera.farClip, SceneStyle{}.camera.farClip);

    // The shipped file holds exactly the defaults the schema states.
    faults.clear();
    const SceneStyle shipped = LoadSceneStyle(DefaultAssetsDir() / "tuning.json", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(shipped.runner.speed, SceneStyle{}.runner.speed);
    EXPECT_EQ(shipped.meter.gradient, SceneStyle{}.meter.gradient);
    EXPECT_EQ(shipped.pages.tapPulse, SceneStyle{}.pages.tapPulse);
    EXPECT_EQ(shipped.pages.praise, SceneStyle{}.pages.praise);
    EXPECT_EQ(shipped.effects.changeBurst.count, SceneStyle{}.effects.changeBurst.count);
    EXPECT_EQ(shipped.effects.burstLifetime, SceneStyle{}.effects.burstLifetime);
}

// Each value that once made the game grow without limit, loop, stand still or pass a nonsense
// setting is a fault with its path; a file's faults are all listed.
TEST(SceneStyleTest, EveryValueIsCheckedAndEveryFaultIsListed) {
    testing::TempFolder folder;
    const auto file = folder.path / "tuning.json";
    struct Case {
        // The path runs from the section to the value, with list positions as numbers:
        // "/meter/gradient/0/0" is the first channel of the first colour. It is empty when the
        // text does not parse, since no value can be named then. The last field is just a fragment
        // of the expected message.
        const char* text;
        const char* path;
        const char* expected;
    };
    // Some cases sit on an edge. A stripeLength of 9 is inside its own range but fails against the
    // default stripeSpacing, -2147483649 is one below the smallest 32-bit integer, and 1e400 is
    // too large for a double yet must be reported as out of range.
    for (const Case& c : {Case{R"({"pages": {"diamonds": 100000000}})", "/pages/diamonds", "[0, 50]"},
                          Case{R"({"track": {"stripeSpacing": 1e-30}})", "/track/stripeSpacing", "[1, 1000]"},
                          Case{R"({"track": {"stripeLength": -2147483649}})", "/track/stripeLength", "[0.1, 1000]"},
                          Case{R"({"track": {"stripeLength": 9}})", "/track/stripeLength", "shorter than stripeSpacing"},
                          Case{R"({"runner": {"speed": 0}})", "/runner/speed", "[0.5, 100]"},
                          Case{R"({"camera": {"farClip": -5}})", "/camera/farClip", "[10, 100000]"},
                          Case{R"({"camera": {"fieldOfView": -60}})", "/camera/fieldOfView", "[10, 120]"},
                          Case{R"({"sound": {"volume": -1}})", "/sound/volume", "[0, 1]"},
                          Case{R"({"meter": {"textSize": -3}})", "/meter/textSize", "[1, 500]"},
                          Case{R"({"runner": {"sped": 10}})", "/runner/sped", "no such field"},
                          Case{R"({"runner": {"speed": "fast"}})", "/runner/speed", "a number"},
                          Case{R"({"runner": {"speed": 1e400}})", "/runner/speed", "[0.5, 100]"},
                          Case{R"({"meter": {"gradient": [[2, 0, 0]]}})", "/meter/gradient/0/0", "[0, 1]"},
                          Case{R"({"meter": {"texts": []}})", "/meter/texts", "1 to 16"},
                          Case{R"({"camera": 3})", "/camera", "an object"},
                          Case{R"({"track": {"rail": [0, 0]}})", "/track/rail", "a colour"},
                          Case{"{\n  \"runner\": {\"speed\": 10,}\n}", "", "line 2, column"}}) {
        SCOPED_TRACE(c.text);
        // Opening the stream truncates the file, so no text of the previous case is left behind.
        std::ofstream(file) << c.text;
        LevelFaults faults;
        const SceneStyle style = LoadSceneStyle(file, faults);
        // Exactly one fault is asserted: it guards the indexing below and also catches one mistake
        // being reported twice.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].file, "tuning.json");
        EXPECT_EQ(faults[0].path, c.path) << faults[0].Message();
        EXPECT_NE(faults[0].expected.find(c.expected), std::string::npos) << faults[0].Message();
        // A faulty value never reaches the style.
        EXPECT_EQ(style.pages.diamonds, SceneStyle{}.pages.diamonds);
        EXPECT_EQ(style.runner.speed, SceneStyle{}.runner.speed);
    }

    std::ofstream(file) << R"({"runner": {"speed": 0}, "pages": {"diamonds": 100000000}, "sound": {"volum": 0.5}})";
    LevelFaults faults;
    LoadSceneStyle(file, faults);
    std::vector<std::string> paths;
    for (const LevelFault& f : faults) paths.push_back(f.path);
    // The order counts as well. The faults come as runner, pages, sound, the order in the text and
    // not the alphabetical one. The parentheses keep the macro from splitting the braced list at
    // its commas.
    EXPECT_EQ(paths, (std::vector<std::string>{"/runner/speed", "/pages/diamonds", "/sound/volum"}));
}

// One line per catalogue level, its pieces counted by kind as the level file lists them.
TEST(GameContentTest, DescribeLevelsCountsEveryLevelsPiecesByKind) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    std::istringstream lines(DescribeLevels(content.catalogue));
    std::string line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        const nlohmann::json d = nlohmann::json::parse(line);
        // The old n picks the level, counting from 0, and the raised n is then the level number,
        // counting from 1, for the next check. More lines than levels make at() throw, which fails
        // the test.
        const LevelFile& level = content.catalogue.levels.at(n++);
        EXPECT_EQ(d.at("level"), n);
        EXPECT_EQ(d.at("file"), level.file);
        EXPECT_EQ(d.at("name"), level.name);
        EXPECT_NEAR(d.at("length").get<double>(), level.TrackLength(), 0.01);
        // The level file is read again as plain JSON, so the counts are held against the source
        // text and not against the loader's own result.
        std::ifstream in(DefaultAssetsDir() / level.file);
        const nlohmann::json file = nlohmann::json::parse(in);
        // A kind left out of the description counts as 0 and a list left out of the file as empty,
        // so a level without gates agrees on both sides.
        EXPECT_EQ(d.at("kinds").value("gate", 0), file.value("gates", nlohmann::json::array()).size());
        EXPECT_EQ(d.at("kinds").value("coinRow", 0), file.value("coins", nlohmann::json::array()).size());
        EXPECT_EQ(d.at("kinds").value("obstacle", 0), file.value("obstacles", nlohmann::json::array()).size());
        EXPECT_EQ(d.at("kinds").value("runOut", 0), file.contains("runOut") ? 1u : 0u);
        EXPECT_EQ(d.at("kinds").at("track"), 1);
    }
    // Catches a description with too few lines, which the loop alone would accept.
    EXPECT_EQ(n, content.catalogue.levels.size());
}

// Broken content of several files is one ContentError listing every fault, tuning included.
TEST(GameContentTest, FaultsOfTheLevelsAndTheTuningAreListedTogether) {
    testing::TempFolder folder;
    // The assets are copied first, since the test overwrites two of them and the shipped files
    // must stay whole for other tests.
    std::filesystem::copy(DefaultAssetsDir(), folder.path / "assets", std::filesystem::copy_options::recursive);
    const auto assets = folder.path / "assets";
    std::ofstream(assets / "tuning.json") << R"({"runner": {"speed": 0}})";
    std::ofstream(assets / "levels" / "level_02.json") << R"({"schema": 1})";
    try {
        LoadGameContent(assets);
        // Reached only when nothing was thrown. Without it, content that loads despite its faults
        // would pass unnoticed.
        ADD_FAILURE() << "broken content loaded";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // One exception has to carry both messages, so the loader may not stop at the first broken
        // file.
        EXPECT_NE(what.find("levels/level_02.json: /name: expected"), std::string::npos) << what;
        EXPECT_NE(what.find("tuning.json: /runner/speed: expected"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace pindrow
