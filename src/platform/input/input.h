// Input: the scene system that takes the input snapshot at the start of every frame from its
// InputSource and folds the raw events into held / pressed / released states, touch phases and
// deltas, and the named axes and buttons. Game code reads GetScene().GetSystem<Input>() or, with
// no Input system in the scene, Input::Current(scene), which answers an empty snapshot.
// Add it before the UiSystem so that the UI sees this frame's snapshot.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/scene_system.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_snapshot.h"
#include "platform/input/input_source.h"

namespace pindrow {

class InputRecorder;
class Scene;

class Input : public SceneSystem {
public:
    // More simultaneous touches than this are ignored (the extra downs and all their events).
    static constexpr int kMaxTouches = 10;

    // Reads from `source` (none: no input at all, only the default screen size).
    explicit Input(std::unique_ptr<InputSource> source = nullptr, InputBindings bindings = InputBindings::Defaults());
    ~Input() override;

    // Frame step 1: polls the source, records the raw frame (with the frame's unscaled time) if a
    // recorder is set, folds it.
    void OnFrameBegin(Scene& scene) override;

    // The snapshot of the current frame. Valid until the next frame begins.
    const InputSnapshot& Snapshot() const { return snapshot; }
    // The snapshot of the scene's Input system, or an empty one when the scene has none.
    static const InputSnapshot& Current(const Scene& scene);

    // --- Queries on the current snapshot ---------------------------------------------------
    bool GetKey(Key key) const { return snapshot.KeyHeld(key); }
    bool GetKeyDown(Key key) const { return snapshot.KeyPressed(key); }
    bool GetKeyUp(Key key) const { return snapshot.KeyReleased(key); }
    // A named axis in [−1, 1]; an unknown name is misuse and reads 0.
    float GetAxis(std::string_view name) const;
    // An on-screen control (a joystick) feeds the named axis for the rest of this frame: the value
    // clamped to [−1, 1] replaces the keys' and stick's when its magnitude is larger. It is derived
    // from the frame's input, so a replay feeds the same. An unknown name or a value that is not
    // finite is ignored.
    void FeedAxis(std::string_view name, float value);
    // A named button held / went down this frame / went up this frame; unknown names read false.
    bool GetButton(std::string_view name) const { return Button(name).held; }
    bool GetButtonDown(std::string_view name) const { return Button(name).pressed; }
    bool GetButtonUp(std::string_view name) const { return Button(name).released; }
    int TouchCount() const { return static_cast<int>(snapshot.touches.size()); }
    // Touch `index` of this frame (oldest first); an index out of range is misuse.
    const Touch& GetTouch(int index) const;
    bool PointerHeld() const { return snapshot.pointer.held; }
    bool PointerPressed() const { return snapshot.pointer.pressed; }
    bool PointerReleased() const { return snapshot.pointer.released; }
    glm::vec2 PointerPosition() const { return snapshot.pointerPosition; }
    glm::vec2 ScreenSize() const { return snapshot.screenSize; }

    // --- Plumbing ------------------------------------------------------------------------------
    // Replaces the source (the presentation layer plugs SDL in here); null delivers nothing.
    void SetSource(std::unique_ptr<InputSource> value);
    // The current source, or nullptr. Owned by the system.
    InputSource* Source() const { return source.get(); }
    // Writes every raw frame from now on to `recorder` (null stops recording). Owned by the system.
    void SetRecorder(std::unique_ptr<InputRecorder> value);
    InputRecorder* Recorder() const { return recorder.get(); }
    const InputBindings& Bindings() const { return bindings; }

    // The snapshot that follows `previous` when `raw` arrives in scene frame `frame`. Pure: the
    // same inputs give the same snapshot, which is what makes a replay bit-identical.
    static InputSnapshot Advance(const InputSnapshot& previous, const RawInputFrame& raw, const InputBindings& bindings,
                                 uint64_t frame);

    // A touch while the next snapshot is folded (scratch of AdvanceInto).
    struct TouchWork {
        Touch touch;
        glm::vec2 start{0.0f};
        bool began = false;
        bool ended = false;
        bool canceled = false;
        bool Active() const { return !ended && !canceled; }
    };
    // Advance into `next` (a different object than `previous`), reusing its lists and `scratch`.
    static void AdvanceInto(const InputSnapshot& previous, const RawInputFrame& raw, const InputBindings& bindings,
                            uint64_t frame, InputSnapshot& next, std::vector<TouchWork>& scratch);

private:
    ButtonState Button(std::string_view name) const;

    std::unique_ptr<InputSource> source;
    std::unique_ptr<InputRecorder> recorder;
    InputBindings bindings;
    InputSnapshot snapshot;
    InputSnapshot spare;
    RawInputFrame raw;
    std::vector<TouchWork> scratch;
    Scene* scene = nullptr;
};

}  // namespace pindrow
