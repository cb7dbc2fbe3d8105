// GameManager: creation, pages, and the order of events, haptics, reports, page changes and the
// save in each lifecycle operation, seen through recorders on a real headless scene.
#include "flow/game_manager.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "manual_audio.h"
#include "flow_fixture.h"

namespace pindrow {
namespace {

using testing::FlowTest;
using testing::Timeline;

// Drives a GameManager from the menu through play and finish and back, and compares the shared
// timeline with the exact sequence of events, page changes, haptics and reports. Many tests build
// the manager, bring it to the wanted state, clear the timeline and then make the call under test,
// so that set-up entries do not mix in. The instance and the events are class-wide, so a test that
// wants a fresh manager destroys the old one and runs a frame first. Saves are seen through the
// preferences store or through the "saved" suffix of an event entry.
TEST_F(FlowTest, CreationRegistersLoadsAndStartShowsThePreparedMainMenu) {
    // Switched off beforehand, so finding haptics on below proves that the manager enabled them.
    haptics->SetEnabled(false);
    Store().Set("level", 4);
    Store().Set("coins", 250);
    Store().Set("highscore", 90);
    // Without the first frame, loading can be told apart from starting. BuildManager sets the
    // player's level to 1 before it activates the manager, so the 4 found below can only come from
    // the store.
    GameManager& m = BuildManager(false);

    EXPECT_TRUE(GameManager::Instance.Refers(&m));
    EXPECT_EQ(scene.time.targetFrameRate, 60);
    EXPECT_TRUE(m.vibration);
    EXPECT_TRUE(haptics->IsEnabled());
    EXPECT_TRUE(m.gameOver);
    EXPECT_EQ(m.player->level, 4);
    EXPECT_EQ(Label(m.highscore), "90");
    EXPECT_EQ(Label(m.coinsText), "250");
    EXPECT_TRUE(timeline.empty());

    Frames(1);  // the manager starts

    // MenuUI has no entry because it was visible from the beginning. The event comes after the
    // menu page is up but before TapToPlay appears.
    EXPECT_EQ(timeline, (Timeline{"show title", "show MainMenuCanvas", "OnPrepareLevel level=4 fails=0 over=1",
                                  "show TapToPlay"}));
    EXPECT_EQ(Label(m.levelText), "Level 4");
    EXPECT_TRUE(Shown(m.MenuUI));
}

TEST_F(FlowTest, ASecondManagerRemovesItselfAndLeavesTheFirstAlone) {
    GameManager& first = BuildManager();
    ClearTimeline();
    // Creating a manager normally turns haptics on, so this setting would be lost if the second
    // manager ran its set-up before removing itself.
    first.OnNoVibration();  // the player switched haptics off
    GameObject& other = scene.CreateObject("GameManager 2");
    GameManager& second = other.AddComponent<GameManager>();
    // Gives the second manager's object a frame to go away; the reference to it must not be used
    // after this.
    Frames(1);

    EXPECT_FALSE(haptics->IsEnabled());

    EXPECT_TRUE(GameManager::Instance.Refers(&first));
    EXPECT_EQ(scene.Find("GameManager 2"), nullptr);
    EXPECT_TRUE(timeline.empty()) << "the second manager must not show a page or prepare a level";
    (void)second;
}

// The class-wide instance and events serve one game scene: a manager in a second live scene
// would hear the first scene's wins. It fails at once and says what to do.
TEST_F(FlowTest, AManagerInASecondLiveSceneFailsLoudly) {
    BuildManager();
    auto buildSecondScene = [] {
        Scene other(3);
        other.CreateObject("GameManager").AddComponent<GameManager>();
    };
    // A development build aborts on misuse, and the death check runs that in a child process.
    // Other builds throw, and unwinding destroys the second scene here, so the instance must still
    // be the first manager afterwards.
    if constexpr (kDevelopmentBuild) {
        EXPECT_DEATH(buildSecondScene(), "one game scene per process: destroy the first scene");
    } else {
        EXPECT_THROW(buildSecondScene(), MisuseError);
    }
    EXPECT_TRUE(GameManager::Instance.Refers(manager));

    // Once the first scene's manager is gone, a new scene may build its own.
    scene.Destroy(manager->GetObject());
    // The destroyed manager gives up the instance by the end of this frame; building the next one
    // earlier could count as a second live manager.
    Frames(1);
    Scene next(4);
    GameManager& again = next.CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_TRUE(GameManager::Instance.Refers(&again));
}

TEST_F(FlowTest, StartGameClearsLevelCoinsRaisesNextLevelShowsPlayAndReports) {
    GameManager& m = BuildManager();
    m.player->level = 3;
    // Coins collected on the menu count in both the level's coins and the player's total.
    // StartGame resets only the first, so the total stays at 2.
    m.OnCoinCollect(1);
    m.OnCoinCollect(1);
    ClearTimeline();

    m.StartGame();

    EXPECT_EQ(m.currentLevelCoins, 0);
    // The event still reads over=1, so its listeners run before gameOver is cleared and before any
    // page changes. The start report comes last.
    EXPECT_EQ(timeline, (Timeline{"OnNextLevel level=3 fails=0 over=1", "hide MainMenuCanvas", "hide TapToPlay",
                                  "show progressCanvas", "report start level=3"}));
    EXPECT_FALSE(m.gameOver);
    EXPECT_EQ(m.player->coins, 2) << "coins collected before the tap stay in the total";
}

// One way to end a level. The last three values are the player's level and fail streak and the
// manager's own levelFailCounter after the call.
struct FinishCase {
    const char* name;
    bool win;
    float score;
    Timeline expected;
    int32_t level, fails, managerFails;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class LevelFinishTest : public FlowTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelFinishTest, OrderAsSeenFromAListener) {
    const FinishCase& c = GetParam();
    GameManager& m = BuildManager();
    m.player->level = 5;
    // Both counters start at 1, so a win has to clear both and a failure has to bring both to 2.
    m.player->failCounter = 1;
    m.levelFailCounter = 1;
    // LevelFinish does nothing unless a level is running.
    m.StartGame();
    ClearTimeline();

    m.LevelFinish(c.win, c.score);

    // No entry says "saved": the save comes after everything else.
    EXPECT_EQ(timeline, c.expected);
    EXPECT_EQ(m.player->level, c.level);
    EXPECT_EQ(m.player->failCounter, c.fails);
    EXPECT_EQ(m.levelFailCounter, c.managerFails);
    EXPECT_TRUE(m.gameOver);
    // The default of 0 matches neither case, so a missing key fails the check.
    EXPECT_EQ(Store().Get("level", 0), c.level);
    EXPECT_TRUE(Store().Has(Player::tutorialPlayedKey));
}

// The entries show when the player changes. On a win the report still names level 5, but
// OnLevelWin already sees level 6 and a cleared streak. On a failure OnLevelFail still sees
// fails=1, and the streak becomes 2 before the page change, which is why the skip control is
// shown. The game-over page first hides progressCanvas with the other pages and then shows it
// again.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFinishTest,
    ::testing::Values(
        FinishCase{"Win", true, 0.75f,
                   {"OnLevelEnd level=5 fails=1 over=1", "report finish win=1 score=0.75 level=5", "haptic success",
                    "OnLevelWin level=6 fails=0 over=1", "hide progressCanvas", "hide title", "show LevelwinCanvas"},
                   6, 0, 0},
        // The second failure in a row: the game-over page brings the skip-level control.
        FinishCase{"Fail", false, 0.25f,
                   {"OnLevelEnd level=5 fails=1 over=1", "report finish win=0 score=0.25 level=5",
                    "OnLevelFail level=5 fails=1 over=1", "haptic failure", "hide progressCanvas",
                    "show skipLevelButton", "show progressCanvas", "hide title", "show GameOverCanvas"},
                   5, 2, 2}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST_F(FlowTest, LevelFinishOutsideALevelDoesNothing) {
    GameManager& m = BuildManager();
    // On the main menu, before the tap.
    ClearTimeline();
    // gameOver is true on the menu as well as after a finished level, and in both places the call
    // must leave no event, save or change to the player.
    m.LevelFinish(true, 1.0f);
    EXPECT_TRUE(timeline.empty());
    EXPECT_FALSE(Store().Has(Player::tutorialPlayedKey));
    EXPECT_EQ(m.player->level, 1);

    // After the level already ended: a fail trigger behind the finish line.
    m.StartGame();
    m.LevelFinish(true, 1.0f);
    // The first finish wrote this key. Removing it makes a second save visible.
    Store().Delete(Player::tutorialPlayedKey);
    ClearTimeline();
    m.LevelFinish(false, 0.0f);
    EXPECT_TRUE(timeline.empty());
    EXPECT_FALSE(Store().Has(Player::tutorialPlayedKey)) << "no second save";
    EXPECT_EQ(m.player->failCounter, 0);
    EXPECT_EQ(m.player->level, 2);
    // One start and one finish: neither of the ignored calls was reported.
    EXPECT_EQ(Reports().events.size(), 2u);
}

TEST_F(FlowTest, TutorialWinLeavesTheLevelAndReportsLevelZero) {
    GameManager& m = BuildManager();
    m.player->level = 1;
    // With the tutorial still open, a win marks it as played instead of raising the level, and the
    // report carries level 0 rather than 1.
    m.player->tutorialPlayed = false;
    m.StartGame();
    ClearTimeline();
    m.LevelFinish(true, 0.0f);
    // Entry 0 is OnLevelEnd, so the finish report is entry 1.
    EXPECT_EQ(timeline.at(1), "report finish win=1 score=0 level=0");
    EXPECT_EQ(m.player->level, 1);
    EXPECT_TRUE(m.player->tutorialPlayed);
}

TEST_F(FlowTest, SkipLevelControlFromTheSecondFailureInARow) {
    GameManager& m = BuildManager();
    enum Step { Fail, Win, Again, Next };
    struct Row {
        Step step;
        bool skipShown;
    };
    // Each row continues from the state the row before left, so the order matters. The streak runs
    // 1, 2, 3 over the first three failures, drops to 0 on the win and is 1 again after the last
    // failure; the control is shown from 2 up.
    const Row rows[] = {
        {Fail, false}, {Again, false},  // one failure: hidden on the game-over page and the menu
        {Fail, true},  {Again, true},   // two in a row: shown on both
        {Fail, true},  {Again, true},   // three
        {Win, false},  {Next, false},   // a win clears the streak before its page
        {Fail, false}, {Again, false},
    };
    int i = 0;
    for (const Row& row : rows) {
        // Names the row's index when a check fails, since several rows have the same step.
        SCOPED_TRACE(i++);
        switch (row.step) {
            case Fail:
                m.StartGame();
                m.LevelFinish(false, 0.0f);
                break;
            case Win:
                m.StartGame();
                m.LevelFinish(true, 1.0f);
                break;
            case Again: m.PlayAgain(); break;
            case Next: m.NextLevel(); break;
        }
        EXPECT_EQ(Shown(m.skipLevelButton), row.skipShown);
    }
}

TEST_F(FlowTest, FailStreakIsNotStoredAcrossARestart) {
    GameManager& m = BuildManager();
    for (int i = 0; i < 2; ++i) {
        m.StartGame();
        m.LevelFinish(false, 0.0f);
    }
    m.PlayAgain();
    // Makes sure the streak really reached 2 in this run; otherwise the hidden control after the
    // restart would prove nothing.
    ASSERT_TRUE(Shown(m.skipLevelButton));
    Frames(1);       // the store hands its values to the writer
    Store().Flush();  // and they reach the file

    // A new run of the application: the old manager is gone, a new scene opens the same store.
    scene.Destroy(m.GetObject());
    Frames(1);
    Scene restarted(7);
    restarted.AddSystem<PreferencesSystem>(folder / "preferences.bin", restarted.log);
    GameObject& skip = restarted.CreateObject("skip");
    GameObject& managerObject = restarted.CreateObject("GameManager");
    // Kept inactive until the player and the skip control are assigned, because the manager loads
    // the player when it is activated.
    managerObject.SetActive(false);
    GameManager& again = managerObject.AddComponent<GameManager>();
    again.player = restarted.CreateObject("Player").AddComponent<Player>();
    again.skipLevelButton = skip;
    managerObject.SetActive(true);
    // The new scene has no fixture around it, so its first frame is ticked by hand to start the
    // manager.
    restarted.Tick(1.0f / 60.0f);

    EXPECT_EQ(again.player->failCounter, 0);
    EXPECT_FALSE(skip.ActiveSelf());
}

TEST_F(FlowTest, NextLevelPreparesTwiceAroundTheMainMenu) {
    GameManager& m = BuildManager();
    m.StartGame();
    m.LevelFinish(true, 1.0f);
    ClearTimeline();

    m.NextLevel();

    // The first OnPrepareLevel is raised while the win page is still up, the second by the change
    // to the main menu. Listeners are therefore called twice for the same level and must cope with
    // that.
    EXPECT_EQ(timeline, (Timeline{"OnPrepareLevel level=2 fails=0 over=1 saved", "hide LevelwinCanvas", "show title",
                                  "show MainMenuCanvas", "OnPrepareLevel level=2 fails=0 over=1 saved",
                                  "show TapToPlay"}));
    EXPECT_EQ(Label(m.levelText), "Level 2");
}

TEST_F(FlowTest, PlayAgainAndPreparePrepareOnce) {
    GameManager& m = BuildManager();
    m.StartGame();
    m.LevelFinish(false, 0.0f);
    ClearTimeline();
    m.PlayAgain();
    // PlayAgain prepares only through the main menu, so there is a single event. The title comes
    // back because the game-over page had hidden it.
    EXPECT_EQ(timeline, (Timeline{"hide progressCanvas", "hide GameOverCanvas", "show title", "show MainMenuCanvas",
                                  "OnPrepareLevel level=1 fails=1 over=1 saved", "show TapToPlay"}));
    ClearTimeline();
    m.Prepare();
    // Prepare raises the event alone and touches no page.
    EXPECT_EQ(timeline, (Timeline{"OnPrepareLevel level=1 fails=1 over=1 saved"}));
}

TEST_F(FlowTest, PageStatesShowTheirPagesAndNothingElse) {
    GameManager& m = BuildManager();
    struct Case {
        PageState state;
        std::vector<Ref<GameObject>> shown;
        bool gameOver;
    };
    const Case cases[] = {
        {PageState::MainMenu, {m.MenuUI, m.title, m.MainMenuCanvas, m.TapToPlay}, true},
        {PageState::Play, {m.MenuUI, m.title, m.progressCanvas}, false},  // title stays from the menu
        {PageState::LevelWin, {m.MenuUI, m.LevelwinCanvas}, false},
        {PageState::GameOver, {m.MenuUI, m.progressCanvas, m.GameOverCanvas}, false},
        {static_cast<PageState>(9), {m.MenuUI, m.title}, false},  // only the common steps
    };
    const std::vector<Ref<GameObject>> all = {m.TapToPlay, m.skipLevelButton, m.LevelwinCanvas, m.MainMenuCanvas,
                                              m.progressCanvas, m.GameOverCanvas, m.NewHighScore, m.MenuUI, m.title};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        m.SetPageState(PageState::MainMenu);
        // Goes through the menu and then play, so that progressCanvas is up and the tested state
        // has something to hide. The title survives the step to play but not the win or game-over
        // page.
        if (c.state != PageState::MainMenu) m.SetPageState(PageState::Play);
        // Hiding MenuUI and clearing gameOver shows which states set them: MenuUI must return for
        // all of the cases, gameOver only for the main menu. The other pages are siblings of
        // MenuUI, so hiding it does not hide them.
        m.MenuUI->SetActive(false);
        m.gameOver = false;
        m.SetPageState(c.state);
        for (const Ref<GameObject>& page : all) {
            // A page missing from the case's list must be hidden, so a page left over from the
            // state before fails too.
            const bool want = std::find(c.shown.begin(), c.shown.end(), page) != c.shown.end();
            EXPECT_EQ(Shown(page), want) << page->Name();
        }
        EXPECT_EQ(m.gameOver, c.gameOver);
    }
}

TEST_F(FlowTest, EveryPageChangeClosesTheSettingsMenu) {
    GameManager& m = BuildManager();
    // The fixture assigned this same button as the manager's configBtn, which is how a page change
    // reaches the open menu.
    menu->OpenConfig();
    m.SetPageState(PageState::Play);
    EXPECT_FALSE(menu->open);
}

TEST_F(FlowTest, LevelEndingCoinsArithmetic) {
    struct Case {
        const char* name;
        int32_t levelCoins, coinsBefore, multipl;
        const char* shown;
        int32_t coinsAfter;
    };
    // The label shows level coins times the multiplier. The total gains that product less the
    // level coins, since those were already added when collected: 3 x 5 shows 15 and credits 12,
    // so 10 becomes 22, while 4 x 0 credits -4 and 10 becomes 6. Results outside 32 bits stop at
    // the nearest limit instead of wrapping.
    const Case cases[] = {
        {"x1 credits nothing extra", 3, 3, 1, "3", 3},
        {"x5 of 3 shows 15 and credits 12", 3, 10, 5, "15", 22},
        {"no coins", 0, 8, 5, "0", 8},
        {"x0 takes the level's coins back", 4, 10, 0, "0", 6},
        {"product beyond 32 bits saturates", 1'000'000'000, 1'000'000'000, 5, "2147483647", INT32_MAX},
        {"sum beyond 32 bits saturates", 10, INT32_MAX - 5, 2, "20", INT32_MAX},
        {"negative extremes saturate", 1'000'000'000, 0, INT32_MIN, "-2147483648", INT32_MIN},
    };
    GameManager& m = BuildManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.currentLevelCoins = c.levelCoins;
        m.player->coins = c.coinsBefore;
        m.LevelEndingCoins(c.multipl);
        EXPECT_EQ(Label(m.levelEndingCoins), c.shown);
        EXPECT_EQ(m.player->coins, c.coinsAfter);
        EXPECT_EQ(Label(m.coinsText), std::to_string(c.coinsAfter));
        EXPECT_EQ(Store().Get("coins", -1), c.coinsAfter) << "saved";
        // The level coins stay as they were, so a later step multiplies the same base.
        EXPECT_EQ(m.currentLevelCoins, c.levelCoins);
    }
}

TEST_F(FlowTest, EachLevelEndingStepCreditsAgainFromTheSameLevelCoins) {
    GameManager& m = BuildManager();
    m.StartGame();
    for (int i = 0; i < 3; ++i) m.OnCoinCollect(1);
    ASSERT_EQ(m.player->coins, 3);
    m.LevelEndingCoins(2);
    m.LevelEndingCoins(3);
    // Three coins collected, then 3 x 2 - 3 = 3 and 3 x 3 - 3 = 6, which makes 12. The second step
    // does not build on the first one's result.
    EXPECT_EQ(m.player->coins, 3 + 3 + 6);
    EXPECT_EQ(Label(m.levelEndingCoins), "9");
    EXPECT_FALSE(m.gameOver) << "a step never ends the level";
    Frames(1);
    Store().Flush();
    // A separate store opened on the same file reads what was written, not what the running store
    // holds in memory.
    Preferences onDisk(folder / "preferences.bin");
    EXPECT_EQ(onDisk.Get("coins", -1), 12);
}

TEST_F(FlowTest, CoinCollectCountsRaisesThenVibrates) {
    GameManager& m = BuildManager();
    m.StartGame();
    ClearTimeline();
    m.OnCoinCollect(1);
    // The event comes before the haptic, so listeners run first.
    EXPECT_EQ(timeline, (Timeline{"OnCollectCoin level=1 fails=0 over=0", "haptic rigid impact"}));
    EXPECT_EQ(m.currentLevelCoins, 1);
    EXPECT_EQ(Label(m.coinsText), "1");
    EXPECT_FALSE(Store().Has("tutorialPlayed")) << "collecting does not save";
    // At the top of the range another coin must leave the count there instead of overflowing.
    m.currentLevelCoins = INT32_MAX;
    m.OnCoinCollect(1);
    EXPECT_EQ(m.currentLevelCoins, INT32_MAX);
}

// Coins credited after the level's save (the win page's diamonds) reach the store before the next
// level is prepared, and when the game quits.
TEST_F(FlowTest, CoinsCreditedAfterTheLevelsSaveAreSavedBeforeTheNextLevelAndAtQuit) {
    GameManager& m = BuildManager();
    m.StartGame();
    m.LevelFinish(true, 1.0f);
    m.OnCoinCollect(1);
    m.OnCoinCollect(1);
    // The 0 was written when the level finished; the default of -1 would mean that nothing had
    // been saved.
    EXPECT_EQ(Store().Get(Player::coinsKey, -1), 0) << "a coin alone does not save";
    m.NextLevel();
    EXPECT_EQ(Store().Get(Player::coinsKey, -1), 2);

    m.OnCoinCollect(1);
    // No level operation follows this coin, so only the manager's removal can save it. The frame
    // after it lets the removal take place.
    scene.Destroy(m.GetObject());
    Frames(1);
    EXPECT_EQ(Store().Get(Player::coinsKey, -1), 3);
}

TEST_F(FlowTest, HighScoreOnlyWhenTheScenesScoreBeatsIt) {
    struct Case {
        int32_t score, highscore;
        bool badge;
        int32_t after;
    };
    // A tie such as 5 against 5 is no new high score; 12 against 5 is. The score compared is the
    // manager's own field, not the 0 passed to LevelFinish.
    const Case cases[] = {{0, 0, false, 0}, {0, 5, false, 5}, {5, 5, false, 5}, {12, 5, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Each case needs a fresh manager, and the previous one must be gone before BuildManager
        // creates another. The first case has none to remove.
        if (GameManager::Instance) {
            scene.Destroy(GameManager::Instance->GetObject());
            Frames(1);
        }
        GameManager& m = BuildManager();
        m.score = c.score;
        m.player->highscore = c.highscore;
        // A marker text, so the check can tell a label that was left alone from one rewritten with
        // the same number.
        m.highscore->SetText("unchanged");
        m.StartGame();
        m.LevelFinish(true, 0.0f);
        EXPECT_EQ(Shown(m.NewHighScore), c.badge);
        EXPECT_EQ(m.player->highscore, c.after);
        EXPECT_EQ(Label(m.highscore), c.badge ? std::to_string(c.after) : "unchanged");
        EXPECT_EQ(Store().Get("highscore", -1), c.after);
    }
}

TEST_F(FlowTest, ReportedScoreIsTheMeterAsGiven) {
    GameManager& m = BuildManager();
    for (float score : {0.75f, 0.6f, 0.0f}) {
        m.StartGame();
        m.LevelFinish(false, score);
        // The float is widened to double before comparing, because 0.6f as a double is not equal
        // to the literal 0.6.
        EXPECT_EQ(Reports().events.back().score, static_cast<double>(score));
    }
}

TEST_F(FlowTest, NoVibrationSwitchesHapticsAndSamplesOnReturn) {
    GameManager& m = BuildManager();
    m.OnNoVibration();
    EXPECT_FALSE(m.vibration);
    EXPECT_FALSE(haptics->IsEnabled());
    // Would play a rigid impact if haptics were on, so an empty record shows that the switch
    // reaches the service.
    m.OnCoinCollect(1);
    EXPECT_TRUE(HapticsPlayed().played.empty()) << "switched off: nothing plays";
    m.OnNoVibration();
    EXPECT_TRUE(m.vibration);
    EXPECT_TRUE(haptics->IsEnabled());
    // The single entry is the sample played on switching back on; the coin collected meanwhile is
    // not played late.
    EXPECT_EQ(HapticsPlayed().played, (std::vector<HapticPattern>{HapticPattern::Success}));
}

TEST_F(FlowTest, ChangeSoundMutesFromHalfVolumeUp) {
    // The fixture has no audio system, so this test adds one before the manager is built.
    auto& audio = scene.AddSystem<AudioSystem>(scene.log, testing::ManualAudio());
    GameManager& m = BuildManager();
    // The new volume depends on the current one alone: 0.5 and above goes to 0, anything lower
    // goes to 1. The pair 0.5 and 0.49 pins the limit.
    const std::pair<float, float> cases[] = {{0.5f, 0.0f}, {0.49f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.8f, 0.0f}};
    for (auto [before, after] : cases) {
        audio.SetListenerVolume(before);
        m.ChangeSound();
        EXPECT_EQ(audio.ListenerVolume(), after) << before;
    }
}

TEST_F(FlowTest, DebugLevelAndLevelFailedChangeOnlyThePlayer) {
    GameManager& m = BuildManager();
    ClearTimeline();
    m.LevelFailed();
    m.LevelFailed();
    EXPECT_EQ(m.player->failCounter, 2);
    // Raises the level from 1 to 2 and clears the streak as a win would, but with no event, page
    // change, haptic, report or save.
    m.DEBUGlevel();
    EXPECT_EQ(m.player->failCounter, 0);
    EXPECT_EQ(m.player->level, 2);
    EXPECT_TRUE(timeline.empty());
    EXPECT_FALSE(Store().Has("tutorialPlayed"));
}

TEST_F(FlowTest, AManagerWithNoSceneReferencesStillRunsTheLevel) {
    GameObject& o = scene.CreateObject("bare");
    GameManager& m = o.AddComponent<GameManager>();
    testing::LifecycleListener& l = scene.CreateObject("l").AddComponent<testing::LifecycleListener>();
    // This listener reads the manager's player on each event, and here there is none. Disabling it
    // unsubscribes it before the first event is raised.
    l.SetEnabled(false);
    int prepared = 0;
    // Counts prepare events without looking at the manager. Subscribing and unsubscribing with the
    // component's enabling keeps the class-wide event from calling it after it is gone.
    struct Counter : Behaviour<Counter> {
        int* count = nullptr;
        void OnEnable() override { GameManager::OnPrepareLevel.Subscribe<&Counter::Hit>(this); }
        void OnDisable() override { GameManager::OnPrepareLevel.Unsubscribe<&Counter::Hit>(this); }
        void Hit() { ++*count; }
    };
    Counter& counter = scene.CreateObject("c").AddComponent<Counter>();
    // Has to be set before the first frame, when the manager starts and raises the first event.
    counter.count = &prepared;
    Frames(1);
    m.StartGame();
    m.OnCoinCollect(1);
    m.LevelEndingCoins(3);
    m.LevelFinish(false, 0.0f);
    m.NextLevel();
    m.OnNoVibration();
    m.ChangeSound();
    m.DEBUGlevel();
    m.LevelFailed();
    // One event from the manager's start and two from NextLevel.
    EXPECT_EQ(prepared, 1 + 2);
    EXPECT_TRUE(m.gameOver);
    // The level coins are counted even without a player or labels, and LevelEndingCoins leaves
    // them unchanged.
    EXPECT_EQ(m.currentLevelCoins, 1);
    EXPECT_EQ(Reports().events.size(), 2u);
    // With no player to ask, the start is reported as level 0.
    EXPECT_EQ(Reports().events[0].level, "0");
}

}  // namespace
}  // namespace pindrow
