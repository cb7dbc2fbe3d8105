// Haptics: patterns reach the backend in order while switched on, and nothing while off; every
// scene has haptics with a backend, the null one where there is no device.
#include "platform/services/haptics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/log_haptics_backend.h"
#include "platform/services/recording_haptics_backend.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using ::testing::ElementsAre;

class HapticsTest : public testing::SceneTest {};

TEST_F(HapticsTest, SwitchDecidesWhetherPatternsPlay) {
    auto recorder = std::make_unique<RecordingHapticsBackend>();
    RecordingHapticsBackend& played = *recorder;
    scene.AddSystem<Haptics>(std::move(recorder));

    Haptics& haptics = *scene.GetSystem<Haptics>();
    EXPECT_TRUE(haptics.IsEnabled());
    haptics.PlaySuccess();
    haptics.PlayRigidImpact();
    haptics.SetEnabled(false);
    haptics.PlayFailure();
    haptics.Play(HapticPattern::SoftImpact);
    haptics.SetEnabled(true);
    haptics.PlaySoftImpact();
    haptics.PlayFailure();
    EXPECT_THAT(played.played, ElementsAre(HapticPattern::Success, HapticPattern::RigidImpact,
                                           HapticPattern::SoftImpact, HapticPattern::Failure));
}

TEST_F(HapticsTest, LogBackendNamesThePattern) {
    Haptics& haptics = scene.AddSystem<Haptics>(std::make_unique<LogHapticsBackend>(scene.log));
    haptics.PlaySoftImpact();
    EXPECT_TRUE(ExpectLogged("haptic: soft impact", LogLevel::Debug));
    haptics.SetBackend(nullptr);
    ASSERT_NE(haptics.Backend(), nullptr) << "the null backend takes the device's place";
    haptics.PlaySuccess();  // goes nowhere
    EXPECT_FALSE(ExpectLogged("haptic", LogLevel::Debug));
}

TEST_F(HapticsTest, ASceneWithoutHapticsGetsOneWithTheNullBackendOnFirstUse) {
    ASSERT_EQ(scene.GetSystem<Haptics>(), nullptr);
    Haptics& haptics = Haptics::Of(scene);
    EXPECT_EQ(&Haptics::Of(scene), &haptics);
    EXPECT_EQ(scene.GetSystem<Haptics>(), &haptics);
    ASSERT_NE(haptics.Backend(), nullptr);
    haptics.PlayRigidImpact();  // plays nowhere, and nothing fails
}

}  // namespace
}  // namespace pindrow
