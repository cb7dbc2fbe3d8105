// The UI raycast lists every element under a point, topmost first: higher canvas order first,
// then later in the hierarchy first; and the draw list is the same order reversed.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace pindrow {
namespace {

using testing::UiTest;

// Checks that the hits under a window point and the draw list agree on one stacking order, and
// that an Image limits its fill amount and cuts its mesh to it. The raycast test builds
// overlapping elements on three canvases, lays them out with one Screen call and compares the
// names that Names reads from the hits. The fill tests run no frame: they set the amount and read
// it back, or call BuildMesh directly and measure the triangles with Area.
std::vector<std::string> Names(const std::vector<UiHit>& hits) {
    std::vector<std::string> out;
    for (const UiHit& h : hits) out.push_back(h.object->Name());
    return out;
}

TEST_F(UiTest, RaycastListsOverlappingElementsTopmostFirst) {
    RectTransform& back = MakeCanvas(0);
    RectTransform& front = MakeCanvas(5);
    RectTransform& overlayLater = MakeCanvas(-3);  // created last but ordered below both
    RectTransform& panel = MakeImage(back, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 800}, {0, 0});
    MakeImage(panel, "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    MakeImage(back, "sibling", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
    MakeImage(front, "popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
    MakeImage(overlayLater, "underlay", {0.5f, 0.5f}, {0.5f, 0.5f}, {2000, 2000}, {0, 0});
    RectTransform& ghost = MakeImage(back, "ghost", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000}, {0, 0});
    // Affects hits only: ghost covers the centre point and is missing from each hit list, yet it
    // still appears in the draw list below.
    ghost.GetObject().GetComponent<Image>()->raycastTarget = false;
    RectTransform& hidden = MakeImage(back, "hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000}, {0, 0});
    hidden.GetObject().SetActive(false);
    Screen({1080, 1920});

    const glm::vec2 centre(540, 960);
    EXPECT_EQ(Names(UiSystem::RaycastAll(scene, centre)),
              (std::vector<std::string>{"popup", "sibling", "icon", "panel", "underlay"}));
    // The popup reaches 100 units from the centre and the icon 50, so a point 120 to the right
    // misses both; the sibling reaches 150 and stays on top.
    EXPECT_EQ(Names(UiSystem::RaycastAll(scene, centre + glm::vec2(120, 0))),
              (std::vector<std::string>{"sibling", "panel", "underlay"}));
    // The underlay spans x from -460 to 1540 and y from -40 to 1960, so it alone reaches this
    // corner; the panel starts at x = 140.
    EXPECT_EQ(Names(UiSystem::RaycastAll(scene, {5, 5})), (std::vector<std::string>{"underlay"}));

    // A disabled canvas takes its elements out; changing the order takes effect at once.
    front.GetObject().GetComponent<Canvas>()->SetEnabled(false);
    // No frame runs between this change and the next raycast, so the order has to be read at query
    // time.
    overlayLater.GetObject().GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(Names(UiSystem::RaycastAll(scene, centre)), (std::vector<std::string>{"underlay", "sibling", "icon", "panel"}));

    std::vector<std::string> drawn;
    for (const UiDrawItem& item : UiSystem::DrawList(scene)) drawn.push_back(item.graphic->GetObject().Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"panel", "icon", "sibling", "ghost", "underlay"}));
}

TEST_F(UiTest, ImageFillIsKeptInRange) {
    RectTransform& canvas = MakeCanvas();
    Image& bar = *MakeImage(canvas, "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0}).GetObject().GetComponent<Image>();
    // Not a number reads back as 0, so a bad division in game code gives an empty bar; the
    // infinities end at the nearer limit.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}, {1.0f, 1.0f},
                                             {std::nanf(""), 0.0f}, {INFINITY, 1.0f}, {-INFINITY, 0.0f}};
    for (auto [set, read] : cases) {
        bar.SetFillAmount(set);
        EXPECT_EQ(bar.FillAmount(), read) << set;
    }
}

// Sums half the cross product of two edges for each group of three vertices. The absolute value
// makes winding irrelevant, and testing i + 2 against the size keeps an empty mesh from wrapping
// around the unsigned index.
float Area(const std::vector<UiVertex>& v) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 p = v[i + 1].position - v[i].position, q = v[i + 2].position - v[i].position;
        a += std::fabs(p.x * q.y - p.y * q.x) / 2;
    }
    return a;
}

TEST_F(UiTest, FilledImagesCoverTheirShare) {
    RectTransform& canvas = MakeCanvas();
    Image& image = *MakeImage(canvas, "fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0}).GetObject().GetComponent<Image>();
    image.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // The full image is 400 × 100 = 40000 square units, so each area is the amount times 40000:
    // 0.1 gives 4000, and 0 must leave no area at all.
    const Case cases[] = {{FillMethod::Horizontal, kFillOriginLeft, 0.25f, 10000}, {FillMethod::Horizontal, kFillOriginRight, 0.5f, 20000},
                          {FillMethod::Vertical, kFillOriginTop, 0.1f, 4000},       {FillMethod::Radial360, kRadialOriginTop, 0.5f, 20000},
                          {FillMethod::Radial360, kRadialOriginBottom, 1.0f, 40000}, {FillMethod::Radial360, kRadialOriginRight, 0.0f, 0}};
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        std::vector<UiVertex> mesh;
        image.BuildMesh(mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    }
    // A horizontal fill from the left keeps the left edge and cuts the UVs with the geometry.
    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = kFillOriginLeft;
    image.SetFillAmount(0.25f);
    std::vector<UiVertex> mesh;
    image.BuildMesh(mesh);
    for (const UiVertex& v : mesh) {
        EXPECT_GE(v.position.x, -200.0f - 1e-3f);
        EXPECT_LE(v.position.x, -100.0f + 1e-3f);
        // The pivot is the middle, so x runs from -200 to 200 and a quarter fill ends at -100,
        // where u is (-100 + 200) / 400 = 0.25. Stretching the whole picture into the cut shape
        // would give 1 there.
        EXPECT_NEAR(v.uv.x, (v.position.x + 200) / 400, 1e-5f);
    }
}

}  // namespace
}  // namespace pindrow
