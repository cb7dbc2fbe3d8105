// Player: loading from and saving to a real preferences store file in a headless scene.
#include "progress/player.h"

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/preferences_system.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using Values = std::map<std::string, int32_t>;

// Two separate Preferences objects work on the one file here. The scene's system holds the store
// that Player uses, while SeedStore and OnDisk each open a short-lived one of their own on the
// same path. That split lets a test tell what the running scene has buffered from what has reached
// the disk.
class PlayerTest : public testing::SceneTest {
protected:
    std::filesystem::path StoreFile() const { return folder.path / "preferences.bin"; }

    // A store file holding `values`, as a previous run would have left it.
    void SeedStore(const Values& values) {
        Preferences seed(StoreFile());
        for (const auto& [key, value] : values) seed.Set(key, value);
        // A fatal assertion in a helper returns from the helper only, so the test that called it
        // goes on, with the failure recorded.
        ASSERT_TRUE(seed.Save());
    }
    // Needs OpenStore first, because prefs is null until then.
    Preferences& Store() { return prefs->Store(); }
    // What the store file on disk holds for `key`.
    std::optional<int32_t> OnDisk(const std::string& key) const {
        Preferences reread(StoreFile());
        // Has is asked first so that a missing key comes back as nullopt and stays distinct from a
        // stored 0.
        if (!reread.Has(key)) return std::nullopt;
        return reread.Get(key, 0);
    }
    // Seed the file before this call, so that the system opens a store that already has the
    // values. A test that skips the call runs without any store.
    void OpenStore() { prefs = &scene.AddSystem<PreferencesSystem>(StoreFile(), scene.log); }

    testing::TempFolder folder;
    PreferencesSystem* prefs = nullptr;
};

// The rows fill this struct by position, so a change in the order of the fields changes the
// meaning of each row.
struct LoadCase {
    const char* name;
    Values stored;                  // the store before the run
    int32_t level, coins, highscore, shots;  // the scene's values
    // It has no matching want field, because the flag must be true after the load in every row.
    bool sceneTutorialPlayed;
    // wantShots can differ from the stored number: a stored 0 gives the field 1 while the store
    // keeps its 0.
    int32_t wantLevel, wantCoins, wantHighscore, wantShots;
    Values wantStore;               // the store after LoadPlayer (only these keys, exactly)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class PlayerLoadTest : public PlayerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PlayerLoadTest, ReadsEachKeyOrCreatesItWithTheScenesValue) {
    const LoadCase& c = GetParam();
    SeedStore(c.stored);
    OpenStore();
    Player& player = scene.CreateObject("player").AddComponent<Player>();
    player.level = c.level;
    player.coins = c.coins;
    player.highscore = c.highscore;
    player.amountOfShots = c.shots;
    player.tutorialPlayed = c.sceneTutorialPlayed;
    player.failCounter = 2;
    player.tut = 7;
    player.maxSpeed = 3.5f;

    player.LoadPlayer();

    EXPECT_EQ(player.level, c.wantLevel);
    EXPECT_EQ(player.coins, c.wantCoins);
    EXPECT_EQ(player.highscore, c.wantHighscore);
    EXPECT_EQ(player.amountOfShots, c.wantShots);
    EXPECT_TRUE(player.tutorialPlayed);
    // Fields the store does not hold keep their values.
    EXPECT_EQ(player.failCounter, 2);
    // In the row that stores tutorialPlayed as 0, tut still stays 7, so loading does not copy that
    // key into it.
    EXPECT_EQ(player.tut, 7);
    EXPECT_EQ(player.maxSpeed, 3.5f);
    // The count rules out extra keys, which the loop below would not notice. A fresh store must
    // hold four, without tutorialPlayed.
    EXPECT_EQ(Store().Count(), c.wantStore.size());
    // No row expects -999, so a missing key cannot pass for a stored value, not even for a stored
    // 0.
    for (const auto& [key, value] : c.wantStore) EXPECT_EQ(Store().Get(key, -999), value) << key;
    // The created keys go to the writer at the end of the frame.
    Frames(1);
    Store().Flush();
    for (const auto& [key, value] : c.wantStore) EXPECT_EQ(OnDisk(key), value) << key;
}

// Each name also becomes part of the test's name, so it must be unique and use only ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLoadTest,
    ::testing::Values(
        LoadCase{"FreshInstallationWritesTheScenesValues", {}, 4, 7, 9, 2, true, 4, 7, 9, 2,
                 {{"level", 4}, {"coins", 7}, {"highscore", 9}, {"amountOfShots", 2}}},
        LoadCase{"StoredValuesWinOverTheScenes",
                 {{"level", 12}, {"coins", 50}, {"highscore", 80}, {"amountOfShots", 3}}, 1, 0, 0, 1, true, 12, 50, 80, 3,
                 {{"level", 12}, {"coins", 50}, {"highscore", 80}, {"amountOfShots", 3}}},
        LoadCase{"SceneShotsZeroBecomeOneInFieldAndStore", {}, 1, 0, 0, 0, true, 1, 0, 0, 1,
                 {{"level", 1}, {"coins", 0}, {"highscore", 0}, {"amountOfShots", 1}}},
        LoadCase{"StoredTutorialZeroDoesNotClearTheFlag", {{"tutorialPlayed", 0}, {"level", 5}}, 1, 0, 0, 1, false,
                 5, 0, 0, 1, {{"tutorialPlayed", 0}, {"level", 5}, {"coins", 0}, {"highscore", 0}, {"amountOfShots", 1}}},
        LoadCase{"OnlyMissingKeysAreCreated", {{"coins", 33}}, 2, 1, 6, 4, true, 2, 33, 6, 4,
                 {{"level", 2}, {"coins", 33}, {"highscore", 6}, {"amountOfShots", 4}}},
        LoadCase{"EditedStoreWithShotsZeroStillGivesOneShot", {{"amountOfShots", 0}}, 1, 0, 0, 5, true, 1, 0, 0, 1,
                 {{"level", 1}, {"coins", 0}, {"highscore", 0}, {"amountOfShots", 0}}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, FreshInstallationHasNoTutorialKeyUntilTheFirstSave) {
    OpenStore();
    Player& player = scene.CreateObject("player").AddComponent<Player>();
    player.tut = 1;
    player.LoadPlayer();
    EXPECT_FALSE(Store().Has(Player::tutorialPlayedKey));
    player.SavePlayer();
    EXPECT_EQ(Store().Get(Player::tutorialPlayedKey, -1), 1);
}

TEST_F(PlayerTest, SavePlayerWritesTheFiveKeysAndChangesNoField) {
    OpenStore();
    Player& player = scene.CreateObject("player").AddComponent<Player>();
    player.level = 8;
    player.highscore = 120;
    player.coins = -3;
    // tut and the flag are set to disagree, which shows that the tutorialPlayed key takes its
    // number from tut.
    player.tut = 5;
    player.amountOfShots = 0;
    player.tutorialPlayed = false;
    player.failCounter = 4;

    player.SavePlayer();

    EXPECT_EQ(Store().Get("level", 0), 8);
    EXPECT_EQ(Store().Get("highscore", 0), 120);
    EXPECT_EQ(Store().Get("coins", 0), -3);
    EXPECT_EQ(Store().Get("tutorialPlayed", 0), 5);
    // The 0 shots are raised to 1 on the way into the store, while the field itself keeps 0.
    EXPECT_EQ(Store().Get("amountOfShots", 0), 1);
    EXPECT_EQ(Store().Count(), 5u);
    EXPECT_EQ(player.amountOfShots, 0);
    EXPECT_FALSE(player.tutorialPlayed);
    EXPECT_EQ(player.failCounter, 4);
    // Buffered: the values go to the writer once, at the end of the frame.
    EXPECT_EQ(OnDisk("level"), std::nullopt);
    Frames(1);
    Store().Flush();
    // Five keys were set but the file is written once, so a save costs one write and not one per
    // key.
    EXPECT_EQ(Store().WriteCount(), 1u);
    EXPECT_EQ(OnDisk("level"), 8);
    EXPECT_EQ(OnDisk("amountOfShots"), 1);
}

TEST_F(PlayerTest, WithoutAStoreOnlyTheTutorialFlagChanges) {
    Player& player = scene.CreateObject("player").AddComponent<Player>();
    player.level = 3;
    player.amountOfShots = 0;
    player.tutorialPlayed = false;
    player.LoadPlayer();
    player.SavePlayer();
    EXPECT_EQ(player.level, 3);
    // With a store a load would have turned this 0 into 1, so the correction depends on the store
    // being there.
    EXPECT_EQ(player.amountOfShots, 0);
    EXPECT_TRUE(player.tutorialPlayed);
}

}  // namespace
}  // namespace pindrow
