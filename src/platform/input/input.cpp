// The fold from raw events to the frame's snapshot, and the named queries.
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/check.h"
#include "platform/core/scene.h"
#include "platform/input/input_recorder.h"

namespace pindrow {
namespace {

using TouchWork = Input::TouchWork;

// The result points into the vector, so it must not be used after a push_back; the event loop
// leaves the case before adding a touch.
TouchWork* FindActive(std::vector<TouchWork>& touches, int32_t id) {
    for (TouchWork& t : touches) {
        if (t.touch.id == id && t.Active()) return &t;
    }
    return nullptr;
}

int ActiveCount(const std::vector<TouchWork>& touches) {
    int n = 0;
    for (const TouchWork& t : touches) n += t.Active() ? 1 : 0;
    return n;
}

// Rescales what lies beyond the dead zone so the value grows from 0 at its edge instead of
// jumping: with a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The 1e-6 floor avoids a
// division by zero for a dead zone of 1.
float StickValue(float v, float deadZone) {
    if (!std::isfinite(v)) return 0.0f;
    const float a = std::fabs(v);
    if (a <= deadZone) return 0.0f;
    const float scaled = std::min(1.0f, (a - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    return v < 0.0f ? -scaled : scaled;
}

// bitset::test throws on an index past the end, so bound keys must lie below kKeyCount. An empty
// list counts as not held.
bool AnyHeld(const std::bitset<kKeyCount>& set, const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return set.test(static_cast<std::size_t>(k)); });
}

bool AnyPad(const std::bitset<kGamepadButtonCount>& set, const std::vector<GamepadButton>& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [&](GamepadButton b) { return set.test(static_cast<std::size_t>(b)); });
}

// Raw events pass these two checks before their codes index the bitsets.
bool ValidKey(Key k) { return k != Key::None && static_cast<int>(k) < kKeyCount; }
bool ValidPad(GamepadButton b) { return static_cast<int>(b) < kGamepadButtonCount; }

}  // namespace

Input::Input(std::unique_ptr<InputSource> source, InputBindings bindings)
    : source(std::move(source)), bindings(std::move(bindings)) {
    // `this->` matters: the parameter of the same name has been moved from. Filling the values
    // here lets named queries work before the first frame.
    snapshot.axes.assign(this->bindings.axes.size(), 0.0f);
    snapshot.buttons.assign(this->bindings.buttons.size(), ButtonState{});
    // Room for every touch a frame can hold (a lifted touch and a new one may share a frame), so
    // the first touches of a session allocate nothing either.
    scratch.reserve(2 * kMaxTouches);
    snapshot.touches.reserve(2 * kMaxTouches);
    // `spare` trades places with `snapshot` each frame, so both need the same room.
    spare.touches.reserve(2 * kMaxTouches);
}

// Defined where input_recorder.h is included, because deleting the recorder needs its complete
// type.
Input::~Input() = default;

// Null is accepted: frames then bring no events, and keys already held stay held.
void Input::SetSource(std::unique_ptr<InputSource> value) { source = std::move(value); }
void Input::SetRecorder(std::unique_ptr<InputRecorder> value) { recorder = std::move(value); }

void Input::OnFrameBegin(Scene& owner) {
    scene = &owner;
    // The raw frame keeps the window size, pad and stick of the last frame; its event list and the
    // two snapshots are reused, so a steady frame allocates nothing.
    raw.events.clear();
    if (source) source->Poll(raw);
    // Recorded after the poll and before the fold, so the recorder gets the same raw frame that
    // AdvanceInto reads.
    if (recorder) recorder->Write(raw, owner.time.unscaledFrameTime);
    // The fold reads `snapshot` while it fills `spare`, so the two must be different objects; the
    // swap then publishes the result.
    AdvanceInto(snapshot, raw, bindings, owner.time.frameCount, spare, scratch);
    std::swap(snapshot, spare);
}

// Does the same fold as the frame loop but with fresh buffers and no member state, so the result
// depends on the arguments alone.
InputSnapshot Input::Advance(const InputSnapshot& previous, const RawInputFrame& raw, const InputBindings& bindings,
                             uint64_t frame) {
    InputSnapshot next;
    std::vector<TouchWork> touches;
    AdvanceInto(previous, raw, bindings, frame, next, touches);
    return next;
}

// Works in passes: reset, carry touches over, apply events in order, settle touch phases, then
// derive axes and buttons from the final key and pad state. `next` arrives with old contents (in
// the frame loop, those of two frames ago), so a field added to InputSnapshot must be set here as
// well.
void Input::AdvanceInto(const InputSnapshot& previous, const RawInputFrame& raw, const InputBindings& bindings,
                        uint64_t frame, InputSnapshot& next, std::vector<TouchWork>& touches) {
    next.frame = frame;
    next.keysPressed.reset();
    next.keysReleased.reset();
    next.padPressed.reset();
    next.padReleased.reset();
    next.pointer = ButtonState{};
    next.pointerId = 0;
    next.pointerDelta = glm::vec2(0.0f);
    next.touches.clear();
    next.axes.clear();
    next.buttons.clear();
    next.screenSize = raw.screenSize;
    next.gamepadConnected = raw.gamepadConnected;
    next.leftStick = raw.gamepadConnected ? glm::clamp(raw.leftStick, glm::vec2(-1.0f), glm::vec2(1.0f)) : glm::vec2(0.0f);
    // If either component is still not finite after the clamp, the whole stick is centred.
    if (!std::isfinite(next.leftStick.x) || !std::isfinite(next.leftStick.y)) next.leftStick = glm::vec2(0.0f);
    next.keysHeld = previous.keysHeld;
    // A disconnect drops the held pad buttons without setting padReleased. Named buttons still
    // report a release, because they compare with their own held state of the previous frame.
    next.padHeld = raw.gamepadConnected ? previous.padHeld : std::bitset<kGamepadButtonCount>{};
    next.pointerPosition = previous.pointerPosition;

    // Touches that ended last frame are gone; the others carry over as stationary.
    touches.clear();
    for (const Touch& t : previous.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        TouchWork w;
        w.touch = t;
        w.touch.delta = glm::vec2(0.0f);
        w.touch.phase = TouchPhase::Stationary;
        // Measuring from last frame's position makes the delta cover this frame's movement only.
        w.start = t.position;
        touches.push_back(w);
    }
    bool primaryHeld = previous.pointer.held && FindActive(touches, previous.pointerId) != nullptr;
    // The id is kept after a release, so pointerId goes on naming the last primary pointer.
    int32_t primaryId = previous.pointerId;

    for (const RawInputEvent& e : raw.events) {
        switch (e.kind) {
            case RawInputKind::KeyDown:
                // Repeated downs of a held key are ignored, so a press is reported once. Down and
                // up within one frame leave both edges set and the key not held.
                if (ValidKey(e.key) && !next.keysHeld.test(static_cast<std::size_t>(e.key))) {
                    next.keysHeld.set(static_cast<std::size_t>(e.key));
                    next.keysPressed.set(static_cast<std::size_t>(e.key));
                }
                break;
            case RawInputKind::KeyUp:
                if (ValidKey(e.key) && next.keysHeld.test(static_cast<std::size_t>(e.key))) {
                    next.keysHeld.reset(static_cast<std::size_t>(e.key));
                    next.keysReleased.set(static_cast<std::size_t>(e.key));
                }
                break;
            case RawInputKind::GamepadButtonDown:
                if (raw.gamepadConnected && ValidPad(e.button) && !next.padHeld.test(static_cast<std::size_t>(e.button))) {
                    next.padHeld.set(static_cast<std::size_t>(e.button));
                    next.padPressed.set(static_cast<std::size_t>(e.button));
                }
                break;
            case RawInputKind::GamepadButtonUp:
                if (raw.gamepadConnected && ValidPad(e.button) && next.padHeld.test(static_cast<std::size_t>(e.button))) {
                    next.padHeld.reset(static_cast<std::size_t>(e.button));
                    next.padReleased.set(static_cast<std::size_t>(e.button));
                }
                break;
            case RawInputKind::PointerDown: {
                if (TouchWork* t = FindActive(touches, e.pointerId)) {
                    t->touch.position = e.position;  // a second down of a held pointer is a move
                    break;
                }
                const bool idInUse = std::any_of(touches.begin(), touches.end(),
                                                  [&](const TouchWork& w) { return w.touch.id == e.pointerId; });
                // Each id has at most one entry per frame, so a down that reuses an id lifted
                // earlier in the same frame is dropped. The limit counts active touches, not
                // lifted ones.
                if (idInUse || ActiveCount(touches) >= kMaxTouches) break;
                // A touch becomes primary only when no other is down. If fingers 1 and 2 are down
                // and 1 lifts, neither 2 nor a new finger 3 takes over; the next primary comes
                // after all have lifted.
                if (ActiveCount(touches) == 0 && !primaryHeld) {
                    primaryHeld = true;
                    primaryId = e.pointerId;
                    next.pointer.pressed = true;
                }
                TouchWork w;
                w.touch = Touch{e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began};
                w.start = e.position;
                w.began = true;
                touches.push_back(w);
                break;
            }
            case RawInputKind::PointerMove:
                if (TouchWork* t = FindActive(touches, e.pointerId)) {
                    t->touch.position = e.position;
                } else if (!primaryHeld) {
                    next.pointerPosition = e.position;  // hover
                }
                break;
            case RawInputKind::PointerUp:
            case RawInputKind::PointerCancel:
                if (TouchWork* t = FindActive(touches, e.pointerId)) {
                    if (e.kind == RawInputKind::PointerUp) {
                        t->touch.position = e.position;
                        t->ended = true;
                    } else {
                        // A cancel keeps the last known position and ignores the one in the event.
                        t->canceled = true;
                    }
                    if (primaryHeld && primaryId == e.pointerId) {
                        primaryHeld = false;
                        // Set for a cancel too; the touch's phase tells the two apart.
                        next.pointer.released = true;
                        next.pointerPosition = t->touch.position;
                    }
                }
                break;
        }
    }

    for (TouchWork& w : touches) {
        // The delta is the net movement: from 10 to 14 and back to 12 gives 2, and a return to 10
        // counts as stationary.
        w.touch.delta = w.touch.position - w.start;
        // The order sets the priority: a touch that begins and ends within one frame is reported
        // as Ended, not Began. For a primary touch, pointer.pressed and pointer.released are then
        // both true.
        if (w.canceled) w.touch.phase = TouchPhase::Canceled;
        else if (w.ended) w.touch.phase = TouchPhase::Ended;
        else if (w.began) w.touch.phase = TouchPhase::Began;
        else w.touch.phase = w.touch.delta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        next.touches.push_back(w.touch);
    }

    next.pointer.held = primaryHeld;
    next.pointerId = primaryId;
    // On a release, this puts back the lift position even if a hover move followed in the same
    // frame. If another touch became primary after the release, its values are used.
    if (primaryHeld || next.pointer.released) {
        for (const Touch& t : next.touches) {
            if (t.id == primaryId) {
                next.pointerPosition = t.position;
                next.pointerDelta = t.delta;
                break;
            }
        }
    }

    next.axes.reserve(bindings.axes.size());
    // Values are pushed in binding order, because the named queries look them up by binding index.
    for (const AxisBinding& a : bindings.axes) {
        float keys = 0.0f;
        if (AnyHeld(next.keysHeld, a.positive)) keys += 1.0f;
        if (AnyHeld(next.keysHeld, a.negative)) keys -= 1.0f;
        float stick = 0.0f;
        if (a.stick == StickAxis::LeftX) stick = StickValue(next.leftStick.x, a.deadZone);
        if (a.stick == StickAxis::LeftY) stick = StickValue(next.leftStick.y, a.deadZone);
        // Opposite keys cancel to 0, which lets the stick through. On a tie in strength the keys
        // win.
        next.axes.push_back(std::fabs(stick) > std::fabs(keys) ? stick : keys);
    }
    next.buttons.reserve(bindings.buttons.size());
    for (std::size_t i = 0; i < bindings.buttons.size(); ++i) {
        const ButtonBinding& b = bindings.buttons[i];
        // A previous snapshot with fewer buttons, such as a default one, counts as not held.
        const bool wasHeld = i < previous.buttons.size() && previous.buttons[i].held;
        ButtonState s;
        s.held = AnyHeld(next.keysHeld, b.keys) || AnyPad(next.padHeld, b.pad);
        const bool anyPressed = AnyHeld(next.keysPressed, b.keys) || AnyPad(next.padPressed, b.pad);
        const bool anyReleased = AnyHeld(next.keysReleased, b.keys) || AnyPad(next.padReleased, b.pad);
        // A second bound key pressed while the first is held gives no new press.
        s.pressed = !wasHeld && anyPressed;
        // Releasing one of two held keys is no release, since the button is still held. The second
        // condition covers a tap within one frame, which reports pressed and released together.
        s.released = !s.held && (wasHeld || (s.pressed && anyReleased));
        next.buttons.push_back(s);
    }
}

const InputSnapshot& Input::Current(const Scene& scene) {
    // A scene without an Input gets this shared empty snapshot, whose axis, button and touch lists
    // are empty, so check sizes before indexing.
    static const InputSnapshot kEmpty{};
    if (const Input* input = scene.GetSystem<Input>()) return input->snapshot;
    return kEmpty;
}

// Writes into the current snapshot, so call it after OnFrameBegin and again each frame, as the
// next fold rebuilds the axes. The stronger value wins: on an axis at 0.4, feeding -0.7 replaces
// it and feeding 0.3 changes nothing. Unknown names are ignored without a report.
void Input::FeedAxis(std::string_view name, float value) {
    const int i = bindings.AxisIndex(name);
    if (i < 0 || static_cast<std::size_t>(i) >= snapshot.axes.size() || !std::isfinite(value)) return;
    float& axis = snapshot.axes[static_cast<std::size_t>(i)];
    value = std::clamp(value, -1.0f, 1.0f);
    if (std::fabs(value) > std::fabs(axis)) axis = value;
}

float Input::GetAxis(std::string_view name) const {
    const int i = bindings.AxisIndex(name);
    if (i < 0 || static_cast<std::size_t>(i) >= snapshot.axes.size()) {
        // `scene` is null until the first OnFrameBegin, so an earlier query has no scene log to
        // pass.
        MisuseIgnored(scene ? &scene->log : nullptr, "Input::GetAxis: no axis named \"" + std::string(name) +
                                                                        "\"; add it to the InputBindings");
        return 0.0f;
    }
    return snapshot.axes[static_cast<std::size_t>(i)];
}

ButtonState Input::Button(std::string_view name) const {
    const int i = bindings.ButtonIndex(name);
    if (i < 0 || static_cast<std::size_t>(i) >= snapshot.buttons.size()) {
        MisuseIgnored(scene ? &scene->log : nullptr, "Input: no button named \"" + std::string(name) +
                                                                        "\"; add it to the InputBindings");
        // An unknown button reads as not held, pressed or released.
        return {};
    }
    return snapshot.buttons[static_cast<std::size_t>(i)];
}

// Returns a reference into the snapshot, whose buffers are reused; copy the Touch to keep it
// beyond the frame.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) MisuseFatal("Input::GetTouch: index " + std::to_string(index) + " out of range; check TouchCount()");
    return snapshot.touches[static_cast<std::size_t>(index)];
}

}  // namespace pindrow
