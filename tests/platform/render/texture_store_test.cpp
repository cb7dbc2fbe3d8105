// The texture store: what it refuses (and that a refusal leaves it as it was), and the versions
// that tell the backend to upload a replaced texture again.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/texture_store.h"

namespace pindrow {
namespace {

// Pins down what Put accepts and how callers notice a change, looking only through Find, Changes
// and Count. Each test notes version or change numbers, acts on the store, then compares them
// again. Pixels builds the buffers, and its fill value lets a refused upload be told apart from
// the one already stored.
std::vector<uint8_t> Pixels(std::size_t bytes, uint8_t value = 200) { return std::vector<uint8_t>(bytes, value); }

TEST(TextureStore, RefusesBadInputWithAClearErrorAndKeepsWhatItHad) {
    TextureStore store;
    std::string error;
    ASSERT_TRUE(store.Put("card", 2, 3, Pixels(24), error)) << error;
    const uint64_t version = store.Find("card")->version;
    const uint64_t changes = store.Changes();

    struct Case {
        const char* name;
        int width, height;
        std::size_t bytes;
        const char* says;
    };
    // Each case breaks one rule while the rest holds where it can: 0x3 comes with its matching 0
    // bytes, and the oversized side with a full four bytes per pixel, so only the size can be
    // refused. A 2x3 image takes 2 * 3 * 4 = 24 bytes, tried with one too few and one too many.
    for (const Case& c : {Case{"card", 0, 3, 0, "0x3 is not a texture size"}, Case{"card", 2, -1, 0, "2x-1 is not a texture size"},
                          Case{"card", TextureStore::kMaxSide + 1, 1, 4 * (TextureStore::kMaxSide + 1), "is not a texture size"},
                          Case{"card", 2, 3, 23, "takes 24 bytes, got 23"}, Case{"card", 2, 3, 25, "takes 24 bytes, got 25"},
                          Case{"card", 3, 2, 0, "takes 24 bytes, got 0"}, Case{"", 2, 3, 24, "needs a name"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with " + std::to_string(c.bytes) + " bytes");
        error.clear();
        EXPECT_FALSE(store.Put(c.name, c.width, c.height, Pixels(c.bytes, 7), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    const TextureImage* kept = store.Find("card");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 2);
    EXPECT_EQ(kept->height, 3);
    EXPECT_EQ(kept->pixels, Pixels(24));
    EXPECT_EQ(kept->version, version);
    EXPECT_EQ(store.Changes(), changes);
    EXPECT_EQ(store.Count(), 1u);
}

TEST(TextureStore, EveryReplacementHasANewVersionAndRemovalIsSeen) {
    TextureStore store;
    std::string error;
    ASSERT_TRUE(store.Put("a", 1, 1, Pixels(4), error));
    ASSERT_TRUE(store.Put("b", 1, 1, Pixels(4), error));
    const uint64_t first = store.Find("a")->version;
    EXPECT_NE(first, store.Find("b")->version);
    ASSERT_TRUE(store.Put("a", 1, 2, Pixels(8, 9), error));
    EXPECT_GT(store.Find("a")->version, first);
    EXPECT_EQ(store.Find("a")->height, 2);

    const uint64_t changes = store.Changes();
    EXPECT_TRUE(store.Remove("a"));
    EXPECT_FALSE(store.Remove("a"));
    EXPECT_EQ(store.Find("a"), nullptr);
    // Removal has to move the store-wide number, because the removed name has no version left to
    // compare.
    EXPECT_GT(store.Changes(), changes);
    // A name put again after its removal never comes back with a version seen before.
    ASSERT_TRUE(store.Put("a", 1, 1, Pixels(4), error));
    // The replacement had at least first + 1, so a count that restarted for the name would fail
    // here.
    EXPECT_GT(store.Find("a")->version, first + 1);
}

}  // namespace
}  // namespace pindrow
