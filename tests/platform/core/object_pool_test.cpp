// The object pool: blocks of one size class are reused, never overlap and keep operator new's
// alignment; a thread that ends hands its free blocks on; a tree copied and removed again, once
// the pool holds its blocks, takes nothing from the heap (counted by this binary's replaced
// global operator new).
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_pool.h"
#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

TEST(ObjectPoolTest, BlocksOfAClassAreReusedDistinctAndAligned) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the pool hands everything to the heap in sanitizer builds";
    // A freed block serves the next request of its class, whatever size in the class asked.
    void* first = ObjectPool::Allocate(20);
    ObjectPool::Free(first, 20);
    EXPECT_EQ(ObjectPool::Allocate(32), first);
    ObjectPool::Free(first, 32);

    // Enough blocks for several chunks: each filled with its own byte, none overwrites another.
    constexpr std::size_t kBytes = 200;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 1000; ++i) {
        auto* block = static_cast<unsigned char*>(ObjectPool::Allocate(kBytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
        std::memset(block, i & 0xff, kBytes);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t b = 0; b < kBytes; ++b) ASSERT_EQ(blocks[i][b], static_cast<unsigned char>(i & 0xff)) << i;
    }
    const std::size_t kept = ObjectPool::KeptBlocks();
    for (unsigned char* block : blocks) ObjectPool::Free(block, kBytes);
    EXPECT_EQ(ObjectPool::KeptBlocks(), kept + blocks.size());

    // Larger blocks go to the heap and back; the pool keeps none of them.
    void* large = ObjectPool::Allocate(ObjectPool::kLargest + 1);
    std::memset(large, 1, ObjectPool::kLargest + 1);
    ObjectPool::Free(large, ObjectPool::kLargest + 1);
    EXPECT_EQ(ObjectPool::KeptBlocks(), kept + blocks.size());
}

TEST(ObjectPoolTest, AThreadThatEndsHandsItsFreeBlocksOn) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the pool hands everything to the heap in sanitizer builds";
    // A scene built on one thread leaves blocks freed there (lists that grew while it was built).
    constexpr std::size_t kBytes = 1000;
    void* left = nullptr;
    std::thread builder([&] {
        left = ObjectPool::Allocate(kBytes);
        ObjectPool::Free(left, kBytes);
    });
    builder.join();
    // Once this thread's own free blocks of the class are used up, it takes the ended thread's.
    std::vector<void*> taken;
    bool found = false;
    for (std::size_t i = 0, most = ObjectPool::KeptBlocks() + 64; i < most && !found; ++i) {
        taken.push_back(ObjectPool::Allocate(kBytes));
        found = taken.back() == left;
    }
    EXPECT_TRUE(found);
    for (void* block : taken) ObjectPool::Free(block, kBytes);
}

// A piece of a level: ticked every frame, with a handle into its own tree.
class Piece : public Behaviour<Piece> {
public:
    void OnFrame() override { ++frames; }
    void VisitRefs(RefVisitor& visitor) override { visitor(row); }
    Ref<GameObject> row;
    int frames = 0;
};

class PooledCopyTest : public SceneTest {};

TEST_F(PooledCopyTest, ACopyAndItsRemovalReuseTheBlocksOfTheLastOnes) {
    if (!ObjectPool::Pooled()) GTEST_SKIP() << "the pool hands everything to the heap in sanitizer builds";
    GameObject& tpl = scene.CreateTemplate("level");
    for (int row = 0; row < 20; ++row) {
        GameObject& r = scene.CreateObject("row", &tpl);
        for (int i = 0; i < 8; ++i) {
            GameObject& piece = scene.CreateObject("piece", &r);
            piece.AddComponent<Quiet>();
            if (i % 2 == 0) piece.AddComponent<Piece>().row = r;
        }
    }
    scene.time.physicsStep = 1000.0f;
    auto change = [&](GameObject* previous) {
        GameObject& copy = scene.Copy(tpl);
        if (previous) scene.Destroy(*previous);
        Frames(1);
        while (scene.PendingFrees() > 0) Frames(1);
        return &copy;
    };
    GameObject* level = change(nullptr);
    level = change(level);  // the scene's lists reach their sizes, the pool holds the blocks
    AllocationScope scope;
    for (int i = 0; i < 3; ++i) level = change(level);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(level->ChildCount(), 20);
    const Piece* piece = level->Child(3).Child(0).GetComponent<Piece>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->row.Get(), &level->Child(3));
    EXPECT_GT(piece->frames, 0);
}

}  // namespace
}  // namespace pindrow::testing
