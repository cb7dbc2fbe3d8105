// Component look-ups give dynamic_cast's answer for every pairing of concrete type and wanted
// type, the first time and every time after: bases, the type itself, interfaces held beside the
// component base (at another address) and misses.
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/component_cast.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class Shape : public Behaviour<Shape> {
public:
    int corners = 0;
};
class Square : public Behaviour<Square, Shape> {};
// An interface a component implements beside its component base: it sits at another address.
class Clickable {
public:
    virtual ~Clickable() = default;
    long clicks = 7;
};
class Toggle : public Clickable, public Behaviour<Toggle> {};
class Label : public Behaviour<Label> {};

class ComponentCastTest : public SceneTest {};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
    for (int round = 0; round < 3; ++round) {
        for (Component* c : components) {
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
        }
    }
}

TEST_F(ComponentCastTest, EveryPairingAnswersAsDynamicCast) {
    GameObject& o = scene.CreateObject("o");
    const std::vector<Component*> components = {&o.AddComponent<Shape>(), &o.AddComponent<Square>(),
                                                &o.AddComponent<Toggle>(), &o.AddComponent<Label>(),
                                                &o.AddComponent<Square>()};
    ExpectSameAsDynamicCast<Shape>(components);
    ExpectSameAsDynamicCast<Square>(components);
    ExpectSameAsDynamicCast<Clickable>(components);
    ExpectSameAsDynamicCast<Toggle>(components);
    ExpectSameAsDynamicCast<Label>(components);
    ExpectSameAsDynamicCast<Component>(components);
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);

    // The look-ups built on it: the first match in order, every match below.
    auto* clickable = o.GetComponent<Clickable>();
    ASSERT_NE(clickable, nullptr);
    EXPECT_EQ(clickable->clicks, 7);
    EXPECT_EQ(o.GetComponent<Shape>(), components[0]);
    EXPECT_EQ(o.GetComponentsInChildren<Square>().size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<Shape>().size(), 3u);
}

}  // namespace
}  // namespace pindrow::testing
