// Looking systems up by type: the first of a type in the order they were added, remembered
// between calls and looked up again once another system is added.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/scene_system.h"

namespace pindrow::testing {
namespace {

class Audio : public SceneSystem {};
class LoudAudio : public Audio {};
class Render : public SceneSystem {};

TEST(SystemsTest, LookupsFindTheFirstOfATypeAndSeeSystemsAddedLater) {
    Scene scene;
    EXPECT_EQ(scene.GetSystem<Audio>(), nullptr);
    LoudAudio& loud = scene.AddSystem<LoudAudio>();
    EXPECT_EQ(scene.GetSystem<Audio>(), &loud);  // the earlier "none" is not kept
    EXPECT_EQ(scene.GetSystem<LoudAudio>(), &loud);
    EXPECT_EQ(scene.GetSystem<Render>(), nullptr);
    scene.AddSystem<Audio>();
    Render& render = scene.AddSystem<Render>();
    EXPECT_EQ(scene.GetSystem<Audio>(), &loud);  // still the first one added
    EXPECT_EQ(scene.GetSystem<Render>(), &render);
    EXPECT_EQ(scene.GetSystem<SceneSystem>(), &loud);
}

}  // namespace
}  // namespace pindrow::testing
