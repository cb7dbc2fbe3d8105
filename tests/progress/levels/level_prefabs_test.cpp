// LevelPrefabs: the catalogue choice and the index rule, the level copy replacing the previous
// one, sky and fog, the looks handed over by reference and by copy, and the template's waypoints.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character/character_manager.h"
#include "flow/game_manager.h"
#include "movement/interpolation.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"
#include "progress/levels/level_prefabs.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Drives LevelPrefabs through the event that prepares a level and checks what each preparation
// changes in the scene. Entry builds a catalogue record with its own template, Loader puts such
// records into a loader wired to the fixture's player, character manager, follower and image, and
// Prepare raises the event. The loader then picks an entry from the player's level, and the tests
// read the result from the loader and from those shared objects. A replaced level copy lives until
// the end of the frame, so tests that count copies must run Frames first.
class LevelPrefabsTest : public SceneTest {
protected:
    LevelPrefabsTest() {
        render = &scene.AddSystem<RenderSettings>();
        player = &scene.CreateObject("player").AddComponent<Player>();
        manager = &scene.CreateObject("character manager").AddComponent<CharacterManager>();
        follower = &scene.CreateObject("runner").AddComponent<Interpolation>();
        image = &scene.CreateObject("target picture").AddComponent<Image>();
    }
    // An entry whose template is a root named `name` with two waypoints, its own sky and picture.
    std::shared_ptr<ScriptableLevelPrefabs> Entry(const std::string& name) {
        auto e = std::make_shared<ScriptableLevelPrefabs>();
        GameObject& root = scene.CreateTemplate(name);
        Waypoints& w = root.AddComponent<Waypoints>();
        // The points are children of the template root, so they belong to the template and are not
        // counted as roots by Copies.
        for (float z : {0.0f, 50.0f}) {
            GameObject& p = scene.CreateObject(name + " point", &root);
            p.GetTransform().SetLocalPosition({0, 0, z});
            w.waypoints.emplace_back(p);
        }
        e->levelPrefab = w;
        e->skybox = std::make_shared<Material>("sky " + name);
        e->targetImage = Sprite::Texture("target/" + name);
        e->startStats.hairColMat = std::make_shared<Material>("start hair", Color(0.1f, 0.2f, 0.3f, 1.0f));
        e->targetStats->hairColMat = std::make_shared<Material>("target hair", Color(1.0f, 0.45f, 0.75f, 1.0f));
        // Must come after the fields are filled: it derives values such as characterState from
        // them, and a later edit needs another call.
        e->OnValuesEdited();
        return e;
    }
    // The loader with `count` main entries named "level 0" ...; enabled and created.
    LevelPrefabs& Loader(int count, LevelPrefabs::Entries tutorials = {}) {
        GameObject& o = scene.CreateObject("levels");
        // The object stays inactive while the catalogues and references are filled in, because
        // activation at the end creates and enables the loader, and creation already counts the
        // main entries into m.
        o.SetActive(false);
        LevelPrefabs& l = o.AddComponent<LevelPrefabs>();
        for (int i = 0; i < count; ++i) l.levelPrefabs.push_back(Entry("level " + std::to_string(i)));
        l.tutorialPrefabs = std::move(tutorials);
        l.player = player;
        l.characterManager = manager;
        l.interpolation = follower;
        l.targetImage = image;
        o.SetActive(true);
        return l;
    }
    // Level copies in the scene (roots named like a template, outside the asset container).
    int Copies(const std::string& prefix) {
        int n = 0;
        for (const auto& o : scene.Objects()) {
            // Empty slots are skipped, and rfind at position 0 is a starts-with test. The prefix
            // "level " needs its trailing space, or the loader's own root, "levels", would be
            // counted too.
            if (o && !o->Parent() && o->Name().rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
    // The event is shared by all loaders, so each enabled one in the scene reacts, not just the
    // one a test made last.
    void Prepare() { GameManager::OnPrepareLevel.Raise(); }

    RenderSettings* render = nullptr;
    Player* player = nullptr;
    CharacterManager* manager = nullptr;
    Interpolation* follower = nullptr;
    Image* image = nullptr;
};

TEST_F(LevelPrefabsTest, LevelNumberPicksEntryAndTheCatalogueRepeats) {
    LevelPrefabs& l = Loader(3);
    EXPECT_EQ(l.m, 3);
    struct Case {
        int32_t level, entry;
    };
    // The entry is (level - 1) modulo 3, so level 5 gives 4 % 3 = 1 and level 7 gives 6 % 3 = 0.
    // Levels below 1 use entry 0.
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{5, 1}, Case{7, 0}, Case{0, 0}, Case{-3, 0}}) {
        player->level = c.level;
        Prepare();
        EXPECT_EQ(l.x, c.entry) << "level " << c.level;
        EXPECT_EQ(l.pista->Name(), "level " + std::to_string(c.entry)) << "level " << c.level;
        EXPECT_EQ(render->skybox, l.levelPrefabs[static_cast<std::size_t>(c.entry)]->skybox);
        // Lets the replaced copy go before the next level is prepared.
        Frames(1);
    }
    // Subtracting 1 from INT32_MIN in 32 bits would overflow, so the index rule has to handle low
    // levels without doing that.
    EXPECT_EQ(LevelPrefabs::EntryIndex(INT32_MIN, 3), 0) << "no overflow at the lowest level number";
    EXPECT_EQ(LevelPrefabs::EntryIndex(INT32_MAX, 3), (INT32_MAX - 1) % 3);
    EXPECT_TRUE(player->tutorialPlayed);
}

TEST_F(LevelPrefabsTest, TutorialCatalogueIsUsedWhileNotEmptyAndLeavesTheFlag) {
    LevelPrefabs& l = Loader(3, {Entry("tutorial 0"), Entry("tutorial 1")});
    player->tutorialPlayed = false;
    for (int32_t level : {1, 2, 3}) {
        // The same index rule applies with two entries: levels 1, 2 and 3 give tutorials 0, 1 and
        // 0.
        player->level = level;
        Prepare();
        EXPECT_EQ(l.m, 2);
        EXPECT_EQ(l.pista->Name(), "tutorial " + std::to_string((level - 1) % 2));
        EXPECT_EQ(l.useInGamePrefabs, l.tutorialPrefabs);
        Frames(1);
    }
    EXPECT_FALSE(player->tutorialPlayed);
    // The catalogue is chosen anew at each preparation, so emptying the tutorials moves the next
    // one to the main entries, and that sets the flag.
    l.tutorialPrefabs.clear();
    Prepare();
    EXPECT_TRUE(player->tutorialPlayed);
    EXPECT_EQ(l.m, 3);
}

TEST_F(LevelPrefabsTest, DebugUsesTheVideoCatalogueAndEmptyCataloguesChangeNothing) {
    LevelPrefabs& l = Loader(2);
    Prepare();
    Frames(1);
    const Ref<GameObject> shown = l.currentStreet;
    l.debug = true;  // no video entries: nothing happens
    Prepare();
    EXPECT_TRUE(l.currentStreet == shown);
    l.videoPrefabs = {Entry("video 0")};
    Prepare();
    EXPECT_EQ(l.pista->Name(), "video 0");

    // Tutorial entries alone are not enough: with no main entries the loader stops before it uses
    // them.
    LevelPrefabs& empty = Loader(0, {Entry("tutorial")});
    const Ref<GameObject> before = empty.currentStreet;
    Prepare();
    EXPECT_TRUE(empty.currentStreet == before) << "an empty main catalogue prepares nothing";
}

TEST_F(LevelPrefabsTest, FogFollowsEachEntryAndOffKeepsTheOtherValues) {
    LevelPrefabs& l = Loader(3);
    // A reference into the shared record, so these edits reach the entry the loader will read.
    auto& foggy = *l.levelPrefabs[0];
    foggy.fog = true;
    foggy.fogColor = {0.2f, 0.3f, 0.4f, 1.0f};
    foggy.fogStartDistance = 30;
    foggy.fogEndDistance = 250;
    auto& other = *l.levelPrefabs[2];
    other.fog = true;
    other.fogColor = {0.9f, 0.9f, 0.8f, 1.0f};
    other.fogStartDistance = 10;
    other.fogEndDistance = 90;

    player->level = 1;
    Prepare();
    EXPECT_TRUE(render->fog);
    EXPECT_EQ(render->fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(render->fogStartDistance, 30.0f);
    EXPECT_FLOAT_EQ(render->fogEndDistance, 250.0f);
    EXPECT_EQ(render->fogColor, foggy.fogColor);

    // Entry 1 never had its fog set, so 30 and the colour checked here are left over from entry 0.
    player->level = 2;  // no fog: switched off, the rest kept
    Prepare();
    EXPECT_FALSE(render->fog);
    EXPECT_FLOAT_EQ(render->fogStartDistance, 30.0f);
    EXPECT_EQ(render->fogColor, foggy.fogColor);

    player->level = 3;
    Prepare();
    EXPECT_TRUE(render->fog);
    EXPECT_FLOAT_EQ(render->fogStartDistance, 10.0f);
    EXPECT_FLOAT_EQ(render->fogEndDistance, 90.0f);
    EXPECT_EQ(render->fogColor, other.fogColor);
}

TEST_F(LevelPrefabsTest, TwoPreparationsLeaveOneLevelCopyAfterTheFrame) {
    LevelPrefabs& l = Loader(3);
    Prepare();
    // A Ref rather than a plain pointer, so that Alive can still be asked after the object is
    // destroyed.
    const Ref<GameObject> first = l.currentStreet;
    Prepare();
    EXPECT_EQ(Copies("level "), 2) << "the first copy goes at the end of the frame";
    Frames(1);
    EXPECT_EQ(Copies("level "), 1);
    EXPECT_FALSE(first.Alive());
    EXPECT_TRUE(l.currentStreet.Alive());
    EXPECT_TRUE(l.currentStreet == l.pista);
    EXPECT_TRUE(l.currentStreet->ActiveInHierarchy());
}

TEST_F(LevelPrefabsTest, TargetByReferenceStartByCopyAndTheTemplatesOwnWaypoints) {
    LevelPrefabs& l = Loader(1);
    auto& entry = *l.levelPrefabs[0];
    // The start look is held by value and the target look through a shared pointer, which is why
    // one is copied and the other handed over as the same record.
    entry.startStats.man = false;
    entry.startStats.heels = true;
    entry.OnValuesEdited();
    EXPECT_EQ(entry.startStats.characterState, CharacterStats::CharacterState::WomanNoMuscle);
    Prepare();

    EXPECT_EQ(manager->targetStats, entry.targetStats) << "the same record";
    EXPECT_FALSE(manager->currentStats.man);
    EXPECT_TRUE(manager->currentStats.heels);
    manager->currentStats.heels = false;
    EXPECT_TRUE(entry.startStats.heels) << "the start look was copied";

    EXPECT_TRUE(follower->wp == entry.levelPrefab);
    ASSERT_EQ(follower->waypoints.size(), 2u);
    EXPECT_TRUE(follower->waypoints[1] == entry.levelPrefab->waypoints[1]) << "the template's list, not the copy's";
    // Templates are never active, so an inactive point confirms that the follower reads the
    // template's list and not the active copy's.
    EXPECT_FALSE(follower->waypoints[1]->ActiveInHierarchy());
    EXPECT_EQ(image->sprite, Sprite::Texture("target/level 0"));
}

TEST_F(LevelPrefabsTest, FirstLoaderIsTheInstanceAndCreationCountsTheMainCatalogue) {
    // The instance is static and may still hold a loader from an earlier test; since the first one
    // wins, it has to be cleared here.
    LevelPrefabs::Instance = {};
    LevelPrefabs& first = Loader(2);
    LevelPrefabs& second = Loader(3);
    EXPECT_TRUE(LevelPrefabs::Instance.Refers(&first));
    EXPECT_EQ(second.m, 3);
    EXPECT_FALSE(second.debug);
    // Compared as a difference, because the two loaders above are already subscribed.
    const int before = GameManager::OnPrepareLevel.Count();
    LevelPrefabs& third = Loader(1);
    third.OnEnable();  // enabling again never subscribes twice
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), before + 1);
    third.GetObject().SetActive(false);
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), before);
}

}  // namespace
}  // namespace pindrow::testing
