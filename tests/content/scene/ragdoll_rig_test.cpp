// The ragdoll in the assembled game scene: the one activator follows the shown model, a fail
// swaps the model for one ragdoll with one thud and one haptic however often the fail is
// signalled, and the skip control drops the figure before the skip moves on.
#include <memory>

#include <gtest/gtest.h>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/scene/game_scene.h"
#include "content/scene/ragdoll_rig.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics_backend.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"
#include "props/ragdoll_activator.h"
#include "props/ragdoll_bones.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// These tests drive a headless build of level 1 by calling its parts directly: raising the fail
// event, asking the game manager to start or replay, swapping the current character, or calling
// the rig's skip. They then tick frames and read the result from the activator singleton, the
// character manager and the recorded haptics. The constructor runs two frames before looking up
// the rig, so each test begins with the scene already ticking.
class RagdollRigTest : public testing::SceneTest {
protected:
    RagdollRigTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        source->SetScreenSize({540.0f, 960.0f});
        auto backend = std::make_unique<RecordingHapticsBackend>();
        // Taken before the backend is moved away; after the build call `backend` is empty and this
        // pointer is the one way left to read what was played.
        haptics = backend.get();
        game = testing::BuildHeadlessGame(scene, 1, std::move(source), std::move(backend));
        Frames(2);
        rig = scene.FindObjectOfType<RagdollRig>();
    }

    int Impacts() const {
        int n = 0;
        // The comparison adds 1 or 0, so haptics of other patterns leave the count alone.
        for (HapticPattern p : haptics->played) n += p == HapticPattern::RigidImpact;
        return n;
    }

    RecordingHapticsBackend* haptics = nullptr;
    GameScene game;
    RagdollRig* rig = nullptr;
};

TEST_F(RagdollRigTest, TheActivatorFollowsTheShownModelAndAFailMakesOneRagdollWithOneThud) {
    ASSERT_NE(rig, nullptr);
    RagdollActivator& activator = *RagdollActivator::Instance;
    CharacterManager& manager = *game.characters;
    EXPECT_TRUE(activator.sittingCharacter.Refers(&manager.currentCharacter->GetObject()));
    EXPECT_EQ(activator.normalBones.size(), 7u);
    const Ref<GameObject> first = activator.Ragdoll;
    ASSERT_TRUE(first);

    TransformableCharacter& other = *manager.transformableCharacters[3];
    // The swap is done by hand in three parts: hide the old model, show the new one, make it
    // current. The activator is checked only after a frame has run. Index 3 is used for both the
    // model and the rig's template, since the two lists run in parallel.
    manager.currentCharacter->GetObject().SetActive(false);
    other.GetObject().SetActive(true);
    manager.currentCharacter = other;
    Frames(1);
    EXPECT_TRUE(activator.sittingCharacter.Refers(&other.GetObject()));
    EXPECT_TRUE(activator.Ragdoll.Refers(rig->templates[3].Get()));
    EXPECT_FALSE(activator.Ragdoll.Refers(first.Get()));
    for (const Ref<GameObject>& bone : activator.normalBones) EXPECT_TRUE(bone);

    game.game->StartGame();
    Frames(5);
    const glm::vec3 stood = other.GetTransform().Position();
    // Raised twice with no frame between, and the ragdoll must exist before the next tick.
    GameManager::OnLevelFail.Raise();
    GameManager::OnLevelFail.Raise();
    ASSERT_TRUE(activator.TmpRagdoll());
    EXPECT_LT(glm::distance(activator.TmpRagdoll()->GetTransform().Position(), stood), 1e-3f);
    Frames(30);
    ASSERT_TRUE(activator.TmpRagdoll());
    EXPECT_NE(activator.TmpRagdoll()->GetComponent<RagdollBones>(), nullptr);
    EXPECT_FALSE(other.GetObject().ActiveSelf());
    EXPECT_EQ(Impacts(), 1);

    // The next level's preparation puts it away and shows the level's model, and only that one.
    Ref<GameObject> copy = activator.TmpRagdoll();
    game.game->PlayAgain();
    Frames(2);
    // Either outcome passes: the copy was destroyed, so the Ref is empty, or it is kept but
    // inactive.
    EXPECT_FALSE(copy && copy->ActiveInHierarchy());
    int shown = 0;
    for (const Ref<TransformableCharacter>& model : manager.transformableCharacters) shown += model->GetObject().ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manager.currentCharacter->GetObject().ActiveSelf());

    // Every model's ragdoll waits ready: the next fail copies nothing.
    game.game->StartGame();
    Frames(5);
    // Counted after the level has started, so objects made by the start are not blamed on the
    // fail.
    const int objects = scene.ObjectCount();
    GameManager::OnLevelFail.Raise();
    ASSERT_TRUE(activator.TmpRagdoll());
    EXPECT_TRUE(activator.TmpRagdoll()->ActiveInHierarchy());
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(RagdollRigTest, TheSkipControlDropsTheFigureThenSkipsALevel) {
    ASSERT_NE(rig, nullptr);
    RagdollActivator& activator = *RagdollActivator::Instance;
    // A copy, because the skip changes the player's own value.
    const int level = game.player->level;
    rig->Skip();
    rig->Skip();
    Frames(1);
    ASSERT_TRUE(activator.TmpRagdoll());
    Ref<GameObject> figure = activator.TmpRagdoll();
    EXPECT_FALSE(game.characters->currentCharacter->GetObject().ActiveSelf());
    EXPECT_EQ(game.player->level, level) << "the skip waits for the drop";
    Frames(40);
    EXPECT_EQ(game.player->level, level + 1) << "one skip however often it was pressed";
    // Unlike the replay after a fail, an inactive figure is not enough here: it must be destroyed.
    EXPECT_FALSE(figure.Alive());
    EXPECT_TRUE(game.characters->currentCharacter->GetObject().ActiveSelf());
    EXPECT_EQ(Impacts(), 0) << "a skip is no fail";
}

}  // namespace
}  // namespace pindrow
