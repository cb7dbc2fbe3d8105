// The snake chain on a real headless scene: its layout from the anchors, the easing at the
// physics step, the press that sends the last part home, the tip's own rate and the reset.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/game_manager.h"
#include "props/prop_kit.h"
#include "props/snake_parts.h"
#include "props_fixture.h"

namespace pindrow::testing {
namespace {

class SnakePartsTest : public PropsTest {
protected:
    SnakeParts& Chain(int parts, float followSpeed, float lastBoneSpeed = 0.0f) {
        ChainParams params;
        params.first = {0.0f, 0.0f, 0.0f};
        params.target = {0.0f, 0.0f, 10.0f};
        params.parts = parts;
        params.followSpeed = followSpeed;
        params.lastBoneSpeed = lastBoneSpeed;
        GameObject& root = BuildChain(scene, params);
        return *root.GetComponent<SnakeParts>();
    }
    static glm::vec3 At(const SnakeParts& chain, int i) {
        return chain._allBodyParts[static_cast<std::size_t>(i)]->GetTransform().Position();
    }
};

TEST_F(SnakePartsTest, OnePartSitsOnTheFirstAnchor) {
    SnakeParts& chain = Chain(1, 5.0f);
    chain.firstPart->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Steps(1);
    EXPECT_EQ(chain.Amount(), 0);
    EXPECT_EQ(At(chain, 0), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(chain.Direction(), glm::vec3(0.0f));
}

TEST_F(SnakePartsTest, SecondPartEasesTowardTheTargetAtThePhysicsStep) {
    SnakeParts& chain = Chain(2, 5.0f);  // 5 × 0.02 = a tenth of the way each frame
    // The eased share is fixed per frame, whatever the frame time.
    Frames(1, 0.05f);
    EXPECT_NEAR(At(chain, 1).z, 1.0f, 1e-4f);
    Frames(1, 0.01f);
    EXPECT_NEAR(At(chain, 1).z, 1.9f, 1e-4f);
    Steps(200);
    EXPECT_NEAR(At(chain, 1).z, 10.0f, 1e-3f);
    // Part 1 looks at part 0, back along the chain.
    EXPECT_NEAR(chain._allBodyParts[1]->GetTransform().Forward().z, -1.0f, 1e-4f);
}

TEST_F(SnakePartsTest, FastEasingSnapsEveryPartAndStretchesEvenly) {
    SnakeParts& chain = Chain(5, 50.0f);  // 50 × 0.02 = 1: every slot in one frame
    Steps(1);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(At(chain, i).z, 2.5f * static_cast<float>(i), 1e-4f) << i;
    chain.targetPart->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    Steps(1);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(At(chain, i).z, 5.0f * static_cast<float>(i), 1e-4f) << i;
}

TEST_F(SnakePartsTest, APressSendsTheLastPartHomeBeforeItsEasingStep) {
    SnakeParts& chain = Chain(3, 50.0f);
    Steps(1);
    ASSERT_NEAR(At(chain, 2).z, 10.0f, 1e-4f);
    chain.followSpeed = 10.0f;  // a fifth of the way per frame
    input->PointerDown({10.0f, 10.0f});
    Steps(1);
    // Home at 0, then one step toward its slot at 10: 2.
    EXPECT_NEAR(At(chain, 2).z, 2.0f, 1e-4f);
    EXPECT_NEAR(At(chain, 1).z, 5.0f, 1e-4f);
}

TEST_F(SnakePartsTest, TheTipEasesAtItsOwnRateWhenGivenOne) {
    SnakeParts& chain = Chain(3, 50.0f, 5.0f);
    Steps(1);
    EXPECT_NEAR(At(chain, 1).z, 5.0f, 1e-4f);
    EXPECT_NEAR(At(chain, 2).z, 1.0f, 1e-4f);  // a tenth of the way from 0 to its slot at 10
    // Two parts: the tip is the only moving part and keeps the common rate.
    SnakeParts& pair = Chain(2, 50.0f, 5.0f);
    Steps(1);
    EXPECT_NEAR(At(pair, 1).z, 10.0f, 1e-4f);
}

TEST_F(SnakePartsTest, PreparationSendsTheLastPartHomeAndShowsTheChain) {
    SnakeParts& chain = Chain(4, 50.0f);
    Steps(1);
    chain.allParts->SetActive(false);
    GameManager::OnPrepareLevel.Raise();
    EXPECT_TRUE(chain.allParts->ActiveSelf());
    EXPECT_EQ(At(chain, 3), glm::vec3(0.0f));
}

TEST_F(SnakePartsTest, AnEmptyChainDoesNothing) {
    SnakeParts& chain = Chain(0, 5.0f);
    Steps(2);
    GameManager::OnPrepareLevel.Raise();
    input->PointerDown({10.0f, 10.0f});
    Steps(1);
    EXPECT_EQ(chain.Amount(), -1);
}

}  // namespace
}  // namespace pindrow::testing
