// Pointer events from scripted touches: clicks on buttons and toggles, press and release going to
// the element under the pointer, and events sent to an object on request.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace pindrow {
namespace {

using testing::UiTest;

// Listens to both kinds of control: button clicks are only counted, while toggle values are kept
// in order so that a test can compare the whole sequence.
class ClickCounter : public Behaviour<ClickCounter> {
public:
    void Clicked() { ++clicks; }
    void Changed(bool on) { values.push_back(on); }
    int clicks = 0;
    std::vector<bool> values;
};

// Writes every callback into one log, so a test checks the order across press, drag and release as
// well as the positions.
class PressRecorder : public Behaviour<PressRecorder>, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    void OnPointerDown(PointerEventData& d) override { log.push_back("down " + Where(d)); }
    void OnPointerUp(PointerEventData& d) override { log.push_back("up " + Where(d)); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& d) override { log.push_back("drag " + Where(d)); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    static std::string Where(const PointerEventData& d) {
        // Positions are cut to whole pixels, which keeps the expected strings free of float
        // formatting.
        return std::to_string(static_cast<int>(d.position.x)) + "," + std::to_string(static_cast<int>(d.position.y));
    }
    std::vector<std::string> log;
};

// Sets up one button in the middle of the canvas with a listener and a covering label, so the
// tests that press it also exercise the path from a hit child up to its handler.
class EventsTest : public UiTest {
protected:
    EventsTest() {
        RectTransform& canvas = MakeCanvas();
        RectTransform& rect = MakeImage(canvas, "play", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
        button = &rect.GetObject().AddComponent<Button>();
        counter = &scene.CreateObject("listener").AddComponent<ClickCounter>();
        button->onClick.Subscribe<&ClickCounter::Clicked>(counter);
        // A label on the button: it is hit first, and the click reaches the button above it.
        RectTransform& label = CreateUiObject(scene, "label", &rect.GetObject());
        // Anchors from corner to corner with no size offset stretch the label over the whole
        // button.
        label.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label.GetObject().AddComponent<Text>().SetText("Play");
        Screen({1080, 1920});  // the button spans x 340..740, y 860..1060
    }
    Button* button;
    ClickCounter* counter;
};

TEST_F(EventsTest, ButtonClicksOnPressAndReleaseOverIt) {
    script->Tap({540, 960}, 0, 0, 2);
    // After one frame the touch is still down, and two more frames bring the release; this
    // separates the pressed state from the click, which counts only on release.
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(counter->clicks, 0);
    Frames(2);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(counter->clicks, 1);

    script->Tap({560, 900}, 3, 0, 0);  // down and up within one frame
    Frames(1);
    EXPECT_EQ(counter->clicks, 2);
}

// A click needs both the press and the release over the button. The first case starts on it and
// ends outside, the second does the reverse.
TEST_F(EventsTest, NoClickWhenThePointerLeavesOrArrives) {
    struct Case {
        glm::vec2 from, to;
        bool pressedAfterDown;
    };
    const Case cases[] = {{{540, 960}, {100, 100}, true}, {{100, 100}, {540, 960}, false}};
    for (const Case& c : cases) {
        script->Drag(c.from, c.to, 3);
        Frames(1);
        // Where the touch went down decides this: sliding onto the button later does not press it.
        EXPECT_EQ(button->IsPressed(), c.pressedAfterDown);
        Frames(5);
        EXPECT_FALSE(button->IsPressed());  // the up reaches the button that took the down, wherever the pointer is
    }
    EXPECT_EQ(counter->clicks, 0);
    script->PointerDown({540, 960});
    // A cancelled touch must clear the pressed state like a release, but without a click, even
    // though the pointer never left the button.
    script->PointerCancel(0, 1);
    Frames(2);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventsTest, InactiveOrNonInteractableButtonsDoNotClick) {
    button->interactable = false;
    script->Tap({540, 960});
    Frames(2);
    EXPECT_EQ(counter->clicks, 0);
    button->interactable = true;
    button->SetEnabled(false);  // the image still takes the hit; nobody handles it
    script->Tap({540, 960});
    Frames(2);
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(EventsTest, PressDragReleaseReachTheHandler) {
    // The pad hangs on the canvas, reached as the button's parent, and covers 0 to 300 on both
    // axes from the corner.
    PressRecorder& pad = MakeImage(*button->GetObject().Parent()->GetComponent<RectTransform>(), "pad", {0, 0}, {0, 0}, {300, 300},
                                   {0, 0})
                             .GetObject()
                             .AddComponent<PressRecorder>();
    // Two steps from x 100 to 700 pass through 400. Both lie outside the pad, so the log shows
    // that the drag stays with the object that took the press.
    script->Drag({100, 100}, {700, 100}, 2);
    Frames(4);
    // The release is delivered before the end of the drag, so a handler sees "up" first.
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down 100,100", "begin", "drag 400,100", "drag 700,100", "up 700,100", "end"}));
    // Sent on request, as a joystick lets go when the level ends.
    pad.log.clear();
    // Untouched event data has position 0,0, which is what the log shows for both calls.
    PointerEventData fresh;
    EXPECT_TRUE(UiSystem::ExecutePointerDown(pad.GetObject(), fresh));
    EXPECT_TRUE(UiSystem::ExecutePointerUp(pad.GetObject(), fresh));
    // The counter's object has no pointer handler, and the return value reports that nobody took
    // the event.
    EXPECT_FALSE(UiSystem::ExecutePointerDown(counter->GetObject(), fresh));
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down 0,0", "up 0,0"}));
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect = MakeImage(canvas, "vibration", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
    GameObject& check = CreateUiObject(scene, "check", &rect.GetObject()).GetObject();
    Toggle& toggle = rect.GetObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    ClickCounter& listener = scene.CreateObject("listener").AddComponent<ClickCounter>();
    toggle.onValueChanged.Subscribe<&ClickCounter::Changed>(&listener);
    Screen({1080, 1920});
    script->Tap({540, 960});
    Frames(2);
    // The first click turns it off, so a new toggle starts on.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.ActiveSelf());
    script->Tap({540, 960});
    Frames(2);
    EXPECT_TRUE(toggle.IsOn() && check.ActiveSelf());
    // The state is now off but the listener still holds only the two clicks.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(listener.values, (std::vector<bool>{false, true}));
    // Enabled later (a page shown), the toggle applies its state to the graphic below it.
    rect.GetObject().SetActive(false);
    // While the toggle's object is inactive, the graphic is switched on by hand to disagree with
    // the off state; activating the object must hide it again.
    check.SetActive(true);
    rect.GetObject().SetActive(true);
    EXPECT_FALSE(check.ActiveSelf());
}

TEST_F(UiTest, TextLabelLaysOutInItsRectangle) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect = MakeImage(canvas, "level", {0.5f, 1}, {0.5f, 1}, {600, 120}, {0, -100});
    Text& label = rect.GetObject().AddComponent<Text>();
    label.SetText("Level 7");
    label.SetFontSize(80);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // The screen is half as wide and high as in the other tests, yet the width below is measured
    // at the full size 80: layout works in the label's local units, not in screen pixels.
    Screen({540, 960});
    const TextLayout& layout = label.Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    const float width = TextLayout::MeasureWidth("Level 7", 80);
    EXPECT_NEAR(layout.lines[0].origin.x, -width / 2, 1e-3f);  // local space: centred on the pivot column
    // "Level 7" has seven characters, and the space draws nothing.
    EXPECT_EQ(layout.quads.size(), 6u);
    EXPECT_NEAR(label.PreferredSize().x, width, 1e-3f);
    label.SetText("Level 10");
    EXPECT_EQ(label.Layout().quads.size(), 7u);  // the cache follows the string
    // A negative size is clamped to zero when set.
    label.SetFontSize(-5);
    EXPECT_EQ(label.FontSize(), 0.0f);
    // At size zero the layout may hold no quads or quads without area; either passes.
    EXPECT_TRUE(label.Layout().quads.empty() || label.Layout().quads[0].max == label.Layout().quads[0].min);
}

}  // namespace
}  // namespace pindrow
