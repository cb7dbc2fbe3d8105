// Fade: transparency on enable, and the fade routines' opacities frame by frame.
#include <vector>

#include <gtest/gtest.h>

#include "flow/fade.h"
#include "platform/core/scene.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Checks what Fade does to its own image and its labels: both turn transparent when the object is
// enabled, then a routine steps their opacity once a frame, and a fade-out ends by hiding the
// object. Build makes the curtain, Run hands the routine to a driver, and Frames advances it.
// Build has to come before Run, and it also sets the image and label pointers that the tests read.
class FadeTest : public SceneTest {
protected:
    // An image with a Fade and one faded label, enabled.
    Fade& Build() {
        GameObject& o = scene.CreateObject("curtain");
        // Inactive while it is put together, so textToFade is already filled when the Fade is
        // enabled and makes its labels transparent.
        o.SetActive(false);
        image = &o.AddComponent<Image>();
        label = &scene.CreateObject("label").AddComponent<Text>();
        Fade& f = o.AddComponent<Fade>();
        f.textToFade = {Ref<Text>(label)};
        o.SetActive(true);
        return f;
    }
    // Runs the routine from a separate driver object, as the interface logic would.
    void Run(Fade& fade, bool fadeIn) {
        driver = &scene.CreateObject("driver").AddComponent<Driver>();
        driver->StartRoutine(fade.FadeCoro(fadeIn));
    }
    struct Driver : Behaviour<Driver> {};

    Image* image = nullptr;
    Text* label = nullptr;
    Driver* driver = nullptr;
};

TEST_F(FadeTest, EnablingMakesImageAndLabelsTransparentAndDisableCoroShowsTheImage) {
    // Shows that a new image starts opaque; Build then points image at the curtain's own.
    image = &scene.CreateObject("plain").AddComponent<Image>();
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    Fade& f = Build();
    EXPECT_EQ(image->GetColor(), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(label->GetColor(), glm::vec4(1, 1, 1, 0));
    f.DisableCoro();
    EXPECT_EQ(image->GetColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(label->GetColor(), glm::vec4(1, 1, 1, 0)) << "labels are left alone";
}

struct FadeCase {
    bool fadeIn;
    std::vector<float> opacities;  // after starting, then after each frame of 0.25 s
    bool hiddenAtEnd;
};

class FadeFrames : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeFrames, OpacityFollowsSpeedTimesFrameTimeThenSettles) {
    const FadeCase& c = GetParam();
    Fade& f = Build();
    Run(f, c.fadeIn);
    // Read before any frame runs: the routine's first step happens inside StartRoutine, which is
    // why a fade-out begins at 1 although enabling left the image at 0.
    std::vector<float> seen{image->GetColor().a};
    for (std::size_t i = 1; i < c.opacities.size(); ++i) {
        Frames(1, 0.25f);
        seen.push_back(image->GetColor().a);
        EXPECT_FLOAT_EQ(label->GetColor().a, image->GetColor().a);
        EXPECT_EQ(glm::vec3(image->GetColor()), glm::vec3(1.0f));
    }
    // Exact comparison works because each step is 0.25 s times a speed of 2, and 0.5 has no
    // rounding error in binary.
    EXPECT_EQ(seen, c.opacities);
    EXPECT_EQ(!f.GetObject().ActiveSelf(), c.hiddenAtEnd);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(image->GetColor().a, c.opacities.back()) << "the routine has ended";
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeFrames,
                         ::testing::Values(FadeCase{true, {0.0f, 0.5f, 1.0f, 1.0f}, false},
                                           FadeCase{false, {1.0f, 0.5f, 0.0f, 0.0f}, true}));

TEST_F(FadeTest, FadeOutLeavesObjectVisibleUntilThePastTheEnd) {
    Fade& f = Build();
    f.speed = 1.0f;
    Run(f, false);
    Frames(4, 0.25f);  // 0.75, 0.5, 0.25, 0: still fading
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    EXPECT_TRUE(f.GetObject().ActiveSelf());
    Frames(1, 0.25f);  // -0.25: apply 0 and hide
    EXPECT_FALSE(f.GetObject().ActiveSelf());
}

TEST_F(FadeTest, RoutineEndsQuietlyWhenTheFadeIsDestroyed) {
    Fade& f = Build();
    Run(f, true);
    // The driver stays alive, so its routine is left holding a Fade that is gone.
    scene.Destroy(f.GetObject());
    Frames(4, 0.25f);
    EXPECT_TRUE(driver->IsEnabled());
}

}  // namespace
}  // namespace pindrow::testing
