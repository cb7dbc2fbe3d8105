// LevelSettings: the streak counters and the values SetStats derives from them.
#include <climits>

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "progress/levels/level_settings.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Checks how LevelSettings counts wins and fails and what SetStats makes of them. The fixture adds
// the component to an active object, so it is subscribed at once and the tests can drive it
// through the GameManager events or call SetStats directly. SetStats reads the player's shots and
// the win streak, and writes maxHealth and maxMultiply.
class LevelSettingsTest : public SceneTest {
protected:
    LevelSettingsTest() {
        player = &scene.CreateObject("player").AddComponent<Player>();
        settings = &scene.CreateObject("settings").AddComponent<LevelSettings>();
        settings->player = player;
    }
    Player* player = nullptr;
    LevelSettings* settings = nullptr;
};

TEST_F(LevelSettingsTest, WinsAndFailsKeepOppositeStreaks) {
    for (int i = 0; i < 3; ++i) GameManager::OnLevelFail.Raise();
    EXPECT_EQ(settings->failCounter, 3);
    for (int i = 0; i < 2; ++i) GameManager::OnLevelWin.Raise();
    EXPECT_EQ(settings->failCounter, 0);
    EXPECT_EQ(settings->winCounter, 2);
    GameManager::OnLevelFail.Raise();
    EXPECT_EQ(settings->failCounter, 1);
    EXPECT_EQ(settings->winCounter, 0);
    settings->GetObject().SetActive(false);
    GameManager::OnLevelWin.Raise();
    EXPECT_EQ(settings->winCounter, 0) << "unsubscribed while disabled";
}

TEST_F(LevelSettingsTest, SetStatsDerivesHealthFromShotsAndTheWinStreak) {
    player->amountOfShots = 2;
    struct Case {
        int wins, health;
    };
    // With 2 shots the health is 10 up to four wins and 15 from five to nine, so 4 and 5 test the
    // step.
    for (Case c : {Case{0, 10}, Case{4, 10}, Case{5, 15}, Case{9, 15}}) {
        settings->winCounter = c.wins;
        GameManager::OnSetLevelStats.Raise();
        EXPECT_EQ(settings->maxHealth, c.health) << c.wins << " wins";
    }
    player->amountOfShots = INT32_MAX;
    settings->SetStats();
    EXPECT_EQ(settings->maxHealth, INT32_MAX) << "saturates instead of overflowing";
}

TEST_F(LevelSettingsTest, MaxMultiplyIsFourAboutThreeTimesInTen) {
    int fours = 0;
    for (int i = 0; i < 1000; ++i) {
        settings->SetStats();
        ASSERT_TRUE(settings->maxMultiply == 2 || settings->maxMultiply == 4);
        fours += settings->maxMultiply == 4 ? 1 : 0;
    }
    // Each call draws again. For 1000 draws at 0.3 the standard deviation is about 14.5, so 60
    // allows roughly four of them.
    EXPECT_NEAR(fours, 300, 60);
}

TEST_F(LevelSettingsTest, EditorStatsAndAMissingPlayerLeaveTheValues) {
    settings->maxHealth = 7;
    // SetStats produces only 2 or 4, so a 3 that survives shows the value was not written.
    settings->maxMultiply = 3;
    settings->useEditorStats = true;
    settings->SetStats();
    EXPECT_EQ(settings->maxHealth, 7);
    settings->useEditorStats = false;
    settings->player = {};
    settings->SetStats();
    EXPECT_EQ(settings->maxMultiply, 3);
}

TEST_F(LevelSettingsTest, LastCreatedIsTheInstanceAndCreationClearsEditorStats) {
    GameObject& o = scene.CreateObject("later");
    o.SetActive(false);
    LevelSettings& later = o.AddComponent<LevelSettings>();
    // Set while the object is inactive, so that creation, which runs on activation, is what clears
    // it.
    later.useEditorStats = true;
    o.SetActive(true);
    EXPECT_TRUE(LevelSettings::Instance.Refers(&later));
    EXPECT_FALSE(later.useEditorStats);
}

}  // namespace
}  // namespace pindrow::testing
