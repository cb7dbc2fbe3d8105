// Misuse fails loudly: development builds abort with a message that says what to do; release
// builds throw MisuseError (or log and ignore a harmless call) and never run undefined behaviour.
#include <gtest/gtest.h>

#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class MisuseTest : public SceneTest {};

// Runs `what`, which must fail as misuse whose message contains `message`; in release builds it
// either throws MisuseError or logs an error (thrown = true expects the throw).
#define EXPECT_MISUSE(what, message, thrown)                                        \
    do {                                                                            \
        if constexpr (kDevelopmentBuild) {                                          \
            EXPECT_DEATH(what, message);                                            \
        } else if (thrown) {                                                        \
            EXPECT_THROW(what, MisuseError);                                        \
        } else {                                                                    \
            what;                                                                   \
            EXPECT_TRUE(ExpectLogged(message, LogLevel::Error)) << "no error logged"; \
        }                                                                           \
    } while (0)

TEST_F(MisuseTest, DereferencingADeadRef) {
    GameObject& o = scene.CreateObject("o");
    Ref<GameObject> ref = o;
    scene.Destroy(o);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr) << "Get() is the safe way to look";
    EXPECT_MISUSE((void)ref->Name(), "test it first", true);
    Ref<GameObject> empty;
    EXPECT_MISUSE((void)empty->Name(), "empty or destroyed", true);
}

TEST_F(MisuseTest, ChangingAListWhileItIsWalked) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& a = scene.CreateObject("a", &parent);
    scene.CreateObject("b", &parent);
    GameObject& elsewhere = scene.CreateObject("elsewhere");
    EXPECT_MISUSE(
        {
            for (GameObject* child : parent.Children()) child->SetParent(&elsewhere);
        },
        "being walked", true);
    EXPECT_MISUSE(
        {
            for (auto& object : scene.Objects()) {
                (void)object;
                scene.CreateObject("spawned");
            }
        },
        "being walked", true);
    EXPECT_MISUSE(
        {
            for (auto& c : a.Components()) (void)c;
            for (GameObject* child : a.Children()) (void)child;
            for (auto& c : parent.Components()) {
                (void)c;
            }
            auto range = a.Components();
            a.AddComponent<Quiet>();
        },
        "being walked", true);
    // The ranges released their guards: changing the lists afterwards is fine.
    a.SetParent(&elsewhere);
    EXPECT_EQ(a.Parent(), &elsewhere);
}

TEST_F(MisuseTest, DestroyingTwice) {
    GameObject& o = scene.CreateObject("o");
    scene.Destroy(o);
    EXPECT_MISUSE(scene.Destroy(o), "called twice", false);
    Ref<GameObject> ref = o;
    Frames(1);
    EXPECT_MISUSE(scene.Destroy(ref), "already gone", false);
}

TEST_F(MisuseTest, LayerOutOfRangeIsRefused) {
    GameObject& o = scene.CreateObject("o");
    o.SetLayer(5);
    EXPECT_MISUSE(o.SetLayer(32), "layers are 0 to 31", false);
    EXPECT_EQ(o.Layer(), 5);
}

}  // namespace
}  // namespace pindrow::testing
