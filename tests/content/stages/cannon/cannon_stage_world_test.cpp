// What the cannon stage stands in: its ground shows as an island in the sea (no plain box), the
// net lets the view through, islands and hills lie out past the net; blocks that land where
// knocked targets fly rest on the island's grass, not on the sea beside it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/stages/cannon/cannon_stage_builder.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "progress/player.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class CannonStageWorldTest : public SceneTest {
protected:
    CannonStage Build() {
        CannonStageBuilder::Install(scene, params);
        CannonStage stage = CannonStageBuilder::Build(scene, params, nullptr, Ref<Player>());
        stage.root->SetActive(true);
        return stage;
    }
    // The top of the stage's ground, where the targets fall to.
    float GroundTop() const { return params.platformTop.y - params.catchDepth - 2.0f; }
    float NetZ() const { return params.platformTop.z + 0.5f * params.platformSize.z + params.netGap; }
    CannonStageParams params;
};

TEST_F(CannonStageWorldTest, TheStageStandsOnAnIslandWithScenerySeenPastTheNet) {
    CannonStage stage = Build();
    GameObject& root = *stage.root;
    EXPECT_EQ(root.FindChild("Ground")->GetComponent<MeshRenderer>(), nullptr) << "the ground draws as the island, not a box";
    for (const char* part : {"Island", "Beach"}) {
        const GameObject* o = root.FindChild(part);
        ASSERT_NE(o, nullptr) << part;
        EXPECT_NE(o->GetComponent<MeshRenderer>(), nullptr) << part;
    }
    // The net is ropes with the view between them, not a sheet.
    GameObject* net = root.FindChild("Net/NetMesh");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetComponent<MeshRenderer>(), nullptr);
    int ropes = 0;
    for (const GameObject* rope : net->Children()) {
        ++ropes;
        const glm::vec3 size = rope->GetTransform().LocalScale();
        EXPECT_LT(std::min(size.x, size.y), 0.2f) << "a thin rope";
    }
    EXPECT_GT(ropes, 10);
    // Out past the net, inside the camera's view ahead.
    GameObject* vista = root.FindChild("vista");
    ASSERT_NE(vista, nullptr);
    for (const char* group : {"islands", "hills"}) {
        GameObject* g = vista->FindChild(group);
        ASSERT_NE(g, nullptr) << group;
        EXPECT_NE(g->Children().begin(), g->Children().end()) << group;
        for (const GameObject* o : g->Children()) {
            const glm::vec3 at = o->GetTransform().Position();
            EXPECT_GT(at.z, NetZ()) << group;
            EXPECT_LT(std::abs(at.x), at.z) << group << " within the view ahead";
        }
    }
}

TEST_F(CannonStageWorldTest, BlocksLandOnTheIslandsGrass) {
    CannonStage stage = Build();
    const GameObject* island = stage.root->FindChild("Island");
    ASSERT_NE(island, nullptr);
    const Bounds& grass = island->GetComponent<MeshRenderer>()->SharedMesh()->GetBounds();
    const glm::vec3 centre = island->GetTransform().Position();
    struct Drop {
        const char* where;
        glm::vec3 from;
    };
    std::vector<Rigidbody*> bodies;
    const Drop drops[] = {{"beside the deck", {8.0f, GroundTop() + 3.0f, 4.0f}},
                          {"far behind the net", {0.0f, GroundTop() + 3.0f, NetZ() + 12.0f}},
                          {"off the platform's side", {14.0f, GroundTop() + 3.0f, params.platformTop.z}}};
    for (const Drop& d : drops) {
        GameObject& block = scene.CreateObject(d.where);
        block.SetLayer(params.solidLayer);
        block.GetTransform().SetPosition(d.from);
        block.AddComponent<BoxCollider>().size = glm::vec3(1.0f);
        bodies.push_back(&block.AddComponent<Rigidbody>());
    }
    Frames(180);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const glm::vec3 at = bodies[i]->GetTransform().Position() - centre;
        EXPECT_NEAR(at.y + centre.y, GroundTop() + 0.5f, 0.1f) << drops[i].where << ": at rest on the ground";
        EXPECT_LT(std::abs(at.x) + 0.5f, grass.max.x) << drops[i].where << ": on the grass";
        EXPECT_GT(at.z - 0.5f, grass.min.z) << drops[i].where;
        EXPECT_LT(at.z + 0.5f, grass.max.z) << drops[i].where;
    }
}

}  // namespace
}  // namespace pindrow::testing
