// Recorded input: a recorded session replays to the same snapshots, frame for frame and bit for
// bit; damaged files are refused with the line and what was expected.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_recording_format.h"
#include "platform/input/replay_input_source.h"
#include "platform/input/scripted_input_source.h"

namespace pindrow {
namespace {

// The time frame i (from 0) is stepped by: uneven, as a window's frames are.
float StepOf(int i) { return i % 3 == 0 ? 1.0f / 30.0f : 0.0171f + 0.0001f * static_cast<float>(i); }

// Steps a fresh scene by StepOf(i) and copies the snapshot after each tick, so the result outlives
// the scene, which is destroyed on return. The steps come from StepOf and not from the source, so
// a live run and its replay are ticked by equal times.
std::vector<InputSnapshot> RunFrames(std::unique_ptr<InputSource> source, int frames, std::unique_ptr<InputRecorder> recorder = nullptr) {
    Scene scene;
    Input& input = scene.AddSystem<Input>(std::move(source));
    input.SetRecorder(std::move(recorder));
    std::vector<InputSnapshot> out;
    for (int i = 0; i < frames; ++i) {
        scene.Tick(StepOf(i));
        out.push_back(input.Snapshot());
    }
    return out;
}

// The script mixes values that a rounded decimal would change (1e-7, 3.3333333, 0.33333334) with a
// negative pointer id, a cancel in place of a lift, and a Space press that goes down and up within
// frame 4. The last scripted event is at frame 8, so a run of 14 frames also covers idle ones.
std::unique_ptr<ScriptedInputSource> Session() {
    auto s = std::make_unique<ScriptedInputSource>();
    s->SetScreenSize({1080, 2340});
    s->Drag({0.1f, 1e-7f}, {1079.99f, 123.456f}, 7, 0, 1);
    s->PointerDown({3.3333333f, 2339.5f}, -42, 3);
    s->PointerCancel(-42, 5);
    s->KeyPress(Key::A, 2, 3);
    s->KeyPress(Key::Space, 4, 0);
    s->SetGamepad(true, {0.33333334f, -0.7f});
    s->PadDown(GamepadButton::X, 6);
    s->PadUp(GamepadButton::X, 8);
    return s;
}

TEST(InputReplay, RecordedSessionReplaysToTheSameSnapshots) {
    std::stringstream file;
    const auto live = RunFrames(Session(), 14, std::make_unique<InputRecorder>(file));
    std::string error;
    auto replay = ReplayInputSource::Parse(file.str(), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->FrameCount(), 14);
    // Each frame's time is recorded as the scene stepped it, bit for bit.
    RawInputFrame scratch;
    // NextFrameSeconds looks ahead without advancing and Poll moves on by one frame, so the time
    // has to be read before the poll. The steps differ between neighbours (1/30, 0.0172, 0.0173,
    // 1/30, ...), so a time stored one frame off would show.
    for (int i = 0; i < 14; ++i) {
        ASSERT_EQ(replay->NextFrameSeconds(), std::optional<float>(StepOf(i))) << "frame " << i + 1;
        replay->Poll(scratch);
    }
    EXPECT_FALSE(replay->NextFrameSeconds()) << "past the last frame there is no recorded time";
    // The loop above has used up the first source, so the replay run needs a newly parsed one that
    // starts at frame 0.
    replay = ReplayInputSource::Parse(file.str(), error);
    const auto replayed = RunFrames(std::move(replay), 14);
    ASSERT_EQ(live.size(), replayed.size());
    // Equality would also hold for two runs in which no input arrived, which is why a touch and
    // the stick are checked after this loop.
    for (std::size_t i = 0; i < live.size(); ++i) EXPECT_TRUE(live[i] == replayed[i]) << "frame " << i + 1;
    // The session did exercise what it was meant to.
    EXPECT_EQ(live[1].touches.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(live[8].leftStick, glm::vec2(0.33333334f, -0.7f));
}

TEST(InputReplay, FramesRoundTripThroughAFile) {
    // Edge values of the format: the largest and smallest int as pointer ids, 959.99994 as the
    // float just below 960, and a tiny stick value that fixed decimals would turn into 0.
    RawInputFrame frame;
    frame.screenSize = {540, 960};
    frame.gamepadConnected = true;
    frame.leftStick = {-1.0f, 5.9604645e-08f};
    frame.events = {RawInputEvent::PointerDown(2147483647, {0.1f, 959.99994f}), RawInputEvent::KeyDown(Key::Digit7),
                    RawInputEvent::PadUp(GamepadButton::DPadLeft), RawInputEvent::PointerCancel(-2147483647 - 1),
                    RawInputEvent::KeyUp(Key::RightAlt)};
    const std::string path = ::testing::TempDir() + "/pindrow_input_roundtrip.rec";
    {
        std::string error;
        // The recorder lives only inside this block, so it is destroyed before Load opens the same
        // path.
        auto recorder = InputRecorder::Open(path, error);
        ASSERT_TRUE(recorder) << error;
        EXPECT_TRUE(recorder->Write(frame, 1.0f / 60.0f));
        // An untouched frame with a time of 0 must be accepted too: 0 is the lowest frame time
        // allowed.
        EXPECT_TRUE(recorder->Write(RawInputFrame{}, 0.0f));
    }
    std::string error;
    auto replay = ReplayInputSource::Load(path, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->FrameCount(), 2);
    EXPECT_EQ(replay->Frames()[0], frame);
    EXPECT_EQ(replay->Frames()[1], RawInputFrame{});
    std::remove(path.c_str());
}

TEST(InputReplay, DamagedFilesAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "empty file"},
        {"pindrow-replay 1\n", "line 1: expected \"pindrow-input N\""},
        {"pindrow-input 3\n0.016 540 960\n", "line 1: format version 3 is not supported"},
        {"pindrow-input 0\n540 960\n", "line 1: format version 0 is not supported"},
        {"pindrow-input 2\n540 960\n", "line 2: token 3: expected the window height"},
        {"pindrow-input 2\n-0.01 540 960\n", "line 2: token 1: expected a frame time of 0 s or more"},
        {"pindrow-input 2\ninf 540 960\n", "line 2: token 1: expected the frame time in seconds"},
        {"pindrow-input 2\n0.016 540 960 pd 0 nan 3\n", "line 2: token 6: expected a pointer x"},
        {"pindrow-input 1\n540 960\n540 960 kd Shift\n", "line 3: token 4: expected a key name"},
        {"pindrow-input 1\n540 960 pd 0 nan 3\n", "line 2: token 5: expected a pointer x"},
        {"pindrow-input 1\n540 960 pd 0 1\n", "line 2: token 6: expected a pointer y"},
        {"pindrow-input 1\n# fine\n\n540 -960\n", "line 4: token 2: expected a positive window size"},
        {"pindrow-input 1\n540 960 pd 99999999999 1 1\n", "line 2: token 4: expected a pointer id"},
        {"pindrow-input 1\n540 960 zz\n", "line 2: token 3: expected an event"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayInputSource::Parse(c.text, error, "r")) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(InputReplay, AfterTheLastFrameNothingHappens) {
    std::string error;
    auto replay = ReplayInputSource::Parse("pindrow-input 1\n800 600 kd W\n", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->Finished());
    // No time is returned here although a frame is still waiting, so an empty result does not mean
    // the end; Finished tells that.
    EXPECT_FALSE(replay->NextFrameSeconds()) << "a version-1 file holds no frame times";
    replay->Poll(*std::make_unique<RawInputFrame>());
    EXPECT_TRUE(replay->Finished());
    auto again = ReplayInputSource::Parse("pindrow-input 1\n800 600 kd W\n", error);
    // Three frames are run from a recording of one. The file holds no release of W, so the key
    // stays held without being pressed again, and the last window size remains.
    const auto snaps = RunFrames(std::move(again), 3);
    EXPECT_TRUE(snaps[0].KeyPressed(Key::W));
    EXPECT_TRUE(snaps[2].KeyHeld(Key::W) && !snaps[2].KeyPressed(Key::W));
    EXPECT_EQ(snaps[2].screenSize, glm::vec2(800, 600));
}

}  // namespace
}  // namespace pindrow
