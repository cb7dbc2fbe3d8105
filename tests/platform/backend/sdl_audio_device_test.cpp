// SDL's sound device as the audio system's device backend: on SDL's dummy driver it pulls
// the mix in real time; a driver that cannot open leaves one warning line and silent audio.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/sdl_audio_device.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class SdlAudioDeviceTest : public SceneTest {
protected:
    AudioSystem& Open(const std::string& driver) {
        AudioSettings settings;
        settings.driver = driver;
        return scene.AddSystem<AudioSystem>(scene.log, settings, &SdlAudioDevice::Open);
    }
    AudioSource& Source(int frames) {
        auto clip = std::make_shared<const AudioClip>("dc", 1, 48000, std::vector<float>(static_cast<std::size_t>(frames), 0.5f));
        return scene.CreateObject("sound").AddComponent<AudioSource>(std::move(clip));
    }
};

TEST_F(SdlAudioDeviceTest, DummyDriverDeviceOpensAndPullsTheMix) {
    AudioSystem& audio = Open("dummy");
    ASSERT_TRUE(audio.DeviceOpen());
    EXPECT_EQ(audio.Output(), AudioOutput::Device);
    AudioSource& s = Source(2400);  // 50 ms
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // The device's own thread consumes the sound in real time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (s.IsPlaying() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.IsPlaying());
    Frames(1);  // finished sounds are released on the game thread
}

TEST_F(SdlAudioDeviceTest, AnUnknownDriverLogsOneLineAndRunsSilent) {
    AudioSystem& audio = Open("no-such-driver");
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(audio.Output(), AudioOutput::Silent);
    EXPECT_TRUE(ExpectLogged("running silent"));
    EXPECT_FALSE(ExpectLogged("audio")) << "a single line";
    // The device is free again for the next open.
    AudioSystem& second =
        scene.AddSystem<AudioSystem>(scene.log, AudioSettings{.output = AudioOutput::Device, .driver = "dummy"}, &SdlAudioDevice::Open);
    EXPECT_TRUE(second.DeviceOpen());
}

TEST_F(SdlAudioDeviceTest, ADetachedDeviceClosesWhileTheSceneRunsSilent) {
    AudioSystem& audio = Open("dummy");
    ASSERT_TRUE(audio.DeviceOpen());
    AudioSource& s = Source(4800);  // 0.1 s
    s.Play();
    std::unique_ptr<AudioDevice> closing = audio.DetachDevice();
    ASSERT_NE(closing, nullptr);
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(audio.Output(), AudioOutput::Silent);
    EXPECT_EQ(audio.DetachDevice(), nullptr);
    // The device no longer pulls: the sound now takes its time with the frames.
    EXPECT_TRUE(s.IsPlaying());
    Frames(7);
    EXPECT_FALSE(s.IsPlaying());
    closing.reset();  // waits for the close
    AudioSystem& again = Open("dummy");
    EXPECT_TRUE(again.DeviceOpen()) << "the device is free once the close is done";
}

TEST_F(SdlAudioDeviceTest, ASilentSystemOpensItsDeviceLater) {
    AudioSettings settings;
    settings.output = AudioOutput::Silent;
    settings.driver = "dummy";
    AudioSystem& audio = scene.AddSystem<AudioSystem>(scene.log, settings);
    EXPECT_FALSE(audio.DeviceOpen());
    AudioSource& s = Source(2400);
    s.Play();
    ASSERT_TRUE(audio.OpenDevice(scene.log, &SdlAudioDevice::Open));
    EXPECT_EQ(audio.Output(), AudioOutput::Device);
    EXPECT_TRUE(audio.OpenDevice(scene.log, &SdlAudioDevice::Open)) << "already open";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (s.IsPlaying() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.IsPlaying()) << "the device pulls the sound that was already playing";
}

}  // namespace
}  // namespace pindrow::testing
