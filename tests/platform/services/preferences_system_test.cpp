// PreferencesSystem in a running scene: one background write at the end of a frame however many
// keys changed, nothing written on quiet frames, pending values written (and waited for) on
// suspend and teardown.
#include "platform/services/preferences_system.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

// Sets three keys from its per-frame hook, as game code does.
class ProgressWriter : public Behaviour<ProgressWriter> {
public:
    void OnFrame() override {
        if (!armed) return;
        Preferences& prefs = GetScene().GetSystem<PreferencesSystem>()->Store();
        prefs.Set("level", value);
        prefs.Set("coins", value * 10);
        prefs.Set("highscore", value * 100);
        armed = false;
    }
    bool armed = false;
    int32_t value = 0;
};

class PreferencesSystemTest : public testing::SceneTest {
protected:
    std::filesystem::path File() const { return folder / "preferences.bin"; }
    Preferences Reopen() const { return Preferences(File()); }

    testing::TempFolder folder;
};

TEST_F(PreferencesSystemTest, WritesOnceAtTheEndOfTheFrameThatChangedValues) {
    auto& system = scene.AddSystem<PreferencesSystem>(File(), scene.log);
    auto& writer = scene.CreateObject("writer").AddComponent<ProgressWriter>();
    Frames(1);
    EXPECT_EQ(system.Store().WriteCount(), 0u);

    writer.armed = true;
    writer.value = 4;
    Frames(1);
    ASSERT_TRUE(system.Store().Flush());
    EXPECT_EQ(system.Store().WriteCount(), 1u);
    Preferences onDisk = Reopen();
    EXPECT_EQ(onDisk.Get("level", 0), 4);
    EXPECT_EQ(onDisk.Get("coins", 0), 40);
    EXPECT_EQ(onDisk.Get("highscore", 0), 400);

    Frames(3);
    system.Store().Flush();
    EXPECT_EQ(system.Store().WriteCount(), 1u);
}

// Values changed on every frame are handed over without waiting for the disk; whatever the
// writer coalesced on the way, the last values are the ones kept.
TEST_F(PreferencesSystemTest, ChangesOnEveryFrameEndWithTheLastValuesOnDisk) {
    auto& system = scene.AddSystem<PreferencesSystem>(File(), scene.log);
    auto& writer = scene.CreateObject("writer").AddComponent<ProgressWriter>();
    constexpr int kFrames = 200;
    for (int i = 1; i <= kFrames; ++i) {
        writer.armed = true;
        writer.value = i;
        Frames(1);
    }
    ASSERT_TRUE(system.Store().Flush());
    EXPECT_FALSE(system.Store().HasUnsavedChanges());
    EXPECT_GE(system.Store().WriteCount(), 1u);
    EXPECT_LE(system.Store().WriteCount(), static_cast<uint64_t>(kFrames));
    EXPECT_EQ(Reopen().Get("level", 0), kFrames);
    EXPECT_EQ(Reopen().Get("coins", 0), kFrames * 10);
}

TEST_F(PreferencesSystemTest, SuspendRetriesAFailedWriteAndTeardownWritesTheRest) {
    auto& system = scene.AddSystem<PreferencesSystem>(File(), scene.log);
    std::filesystem::create_directory(folder / "preferences.bin.tmp");  // blocks the staging file
    system.Store().Set("level", 2);
    Frames(1);
    system.Store().Flush();  // the failure is reported at the next frame's end, or here
    Frames(2);
    EXPECT_TRUE(ExpectLogged("could not save preferences"));
    EXPECT_FALSE(ExpectLogged("could not save preferences")) << "warned more than once";
    EXPECT_FALSE(std::filesystem::exists(File()));

    std::filesystem::remove(folder / "preferences.bin.tmp");
    Frames(1);  // no new change: not retried at the end of a frame
    system.Store().Flush();
    EXPECT_FALSE(std::filesystem::exists(File()));
    scene.Suspend();
    EXPECT_EQ(Reopen().Get("level", 0), 2);

    system.Store().Set("level", 3);
    owned.reset();
    EXPECT_EQ(Reopen().Get("level", 0), 3);
}

TEST_F(PreferencesSystemTest, DamagedFileWarnsThroughTheSceneLog) {
    {
        Preferences prefs(File());
        prefs.Set("level", 1);
        prefs.Save();
        prefs.Set("level", 2);
        prefs.Save();
    }
    std::filesystem::resize_file(File(), 5);
    auto& system = scene.AddSystem<PreferencesSystem>(File(), scene.log);
    EXPECT_TRUE(ExpectLogged("last good copy"));
    EXPECT_EQ(system.Store().Get("level", 0), 1);
}

}  // namespace
}  // namespace pindrow
