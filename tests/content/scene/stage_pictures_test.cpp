// The win page's stage pictures: painted cards that the store holds, shown by the page in its
// cycle; their order fitted to the catalogue's kinds of stage; every kind the catalogue plays
// recognised.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/game_scene.h"
#include "content/scene/stage_pictures.h"
#include "ending/level_win_page.h"
#include "platform/render/texture_store.h"
#include "progress/player.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using Kind = StagePictures::Kind;
using StagePicturesTest = testing::SceneTest;

// Texels lie row by row, four bytes each with alpha last, so in a picture 96 wide the point (1, 2)
// reads byte (2 * 96 + 1) * 4 + 3 = 775. Nothing checks the range: x and y must lie inside the
// picture.
uint8_t AlphaAt(const TextureImage& t, int x, int y) { return t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3]; }

TEST_F(StagePicturesTest, TheWinPageCyclesPaintedPicturesOfEveryKindOfStage) {
    GameScene game = testing::BuildHeadlessGame(scene, 1);
    LevelWinPage* page = game.winPage->GetComponent<LevelWinPage>();
    ASSERT_NE(page, nullptr);
    const TextureStore& store = TextureStore::Of(scene);
    ASSERT_EQ(page->levelImages.size(), 4u);
    std::set<std::string> names;
    std::vector<const TextureImage*> pictures;
    for (const Sprite& sprite : page->levelImages) {
        SCOPED_TRACE(sprite.texture);
        ASSERT_EQ(sprite.kind, SpriteKind::Texture);
        names.insert(sprite.texture);
        const TextureImage* t = store.Find(sprite.texture);
        ASSERT_NE(t, nullptr) << "painted into the store";
        EXPECT_EQ(t->width, StagePictures::kSize);
        EXPECT_EQ(t->height, StagePictures::kSize);
        // A card: see-through corners, an opaque middle.
        EXPECT_EQ(AlphaAt(*t, 0, 0), 0);
        EXPECT_EQ(AlphaAt(*t, t->width - 1, t->height - 1), 0);
        EXPECT_EQ(AlphaAt(*t, t->width / 2, t->height / 2), 255);
        // Compares with the pictures already seen, so each pair is compared once, by its pixels.
        // Four different names alone would not show that the paintings differ.
        for (const TextureImage* other : pictures) EXPECT_NE(t->pixels, other->pixels) << "each kind has its own picture";
        pictures.push_back(t);
    }
    EXPECT_EQ(names.size(), 4u);

    // The page of each group of four shows that group's picture and the next one's.
    std::set<std::string> shownFirst;
    // Levels 1, 5, 9 and 13 open the first four groups of four. Level 17 opens the fifth, where a
    // cycle of four pictures has to wrap round.
    for (int32_t level : {1, 5, 9, 13, 17}) {
        SCOPED_TRACE(level);
        // The level changes while the page is hidden, so showing it again is what has to refresh
        // both images.
        game.winPage->SetActive(false);
        game.player->level = level;
        game.winPage->SetActive(true);
        const Sprite& current = page->currentLevelImage->sprite;
        const Sprite& next = page->nextLevelImage->sprite;
        EXPECT_EQ(current.kind, SpriteKind::Texture);
        EXPECT_TRUE(names.count(current.texture));
        EXPECT_TRUE(names.count(next.texture));
        EXPECT_NE(current.texture, next.texture);
        // Only the first four groups are collected. The set reaches four only if each group leads
        // with a picture of its own.
        if (level < 17) {
            shownFirst.insert(current.texture);
        } else {
            EXPECT_EQ(current.texture, page->levelImages.front().texture) << "the cycle starts again";
        }
    }
    EXPECT_EQ(shownFirst.size(), 4u);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

TEST(StagePictures, OrderPutsEachKindWhereItsGroupsPlayIt) {
    struct Case {
        const char* what;
        std::vector<Kind> levels;
        std::array<Kind, 4> order;
    };
    // Joins the groups into one flat list, because Order gets only the levels in playing order and
    // has to tell the groups by position.
    auto groups = [](std::initializer_list<std::array<Kind, 4>> list) {
        std::vector<Kind> levels;
        for (const auto& g : list) levels.insert(levels.end(), g.begin(), g.end());
        return levels;
    };
    const Kind R = Kind::Runner, C = Kind::Cannon, A = Kind::Arm, P = Kind::Push;
    // In the last case groups 1 and 5 hold an arm stage, 2 and 6 a cannon, and 3 a push, which
    // gives places one, two and three. Group 4 has runners only, so the runner comes last although
    // it is the commonest kind.
    for (const Case& c : {
             Case{"no levels: the plain order", {}, {R, C, A, P}},
             Case{"one kind a group", groups({{P, P, P, P}, {A, A, A, A}, {R, R, R, R}, {C, C, C, C}}), {P, A, R, C}},
             // A runner in every group; the kind that sets each group apart decides.
             Case{"a stage among runners",
                  groups({{R, R, R, A}, {R, C, R, R}, {R, R, P, R}, {R, R, R, R}, {R, R, R, A}, {R, C, R, R}}),
                  {A, C, P, R}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StagePictures::Order(c.levels), c.order);
    }
}

TEST(StagePictures, EveryKindTheCatalogueUsesIsRecognised) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    std::set<Kind> kinds;
    // The set drops repeats, so the equality below works both ways: each of the four kinds is
    // played by at least one level, and no level yields another kind. A catalogue that stops
    // playing a kind fails here too.
    for (const LevelFile& level : content.catalogue.levels) kinds.insert(StagePictures::KindOf(level));
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::Runner, Kind::Cannon, Kind::Arm, Kind::Push}));
    EXPECT_EQ(StagePictures::Paint(Kind::Arm, content.style, 96).size(), 96u * 96u * 4u);
}

}  // namespace
}  // namespace pindrow
