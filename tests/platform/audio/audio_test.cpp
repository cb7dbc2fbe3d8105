// Audio through the real mixer: sources mixed into a buffer (sum, clipping, listener volume,
// stop, pitch, resampling), the silent fallback, the silent audio a scene gets on first use, the
// synthesized clips and clips made on worker threads. The SDL sound device is tested with the
// backend.
#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_jobs.h"
#include "platform/audio/clip_synth.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// A clip holding one value in every sample.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int channels = 1, int frequency = 48000) {
    return std::make_shared<const AudioClip>("dc", channels, frequency, std::vector<float>(static_cast<std::size_t>(frames * channels), value));
}

AudioSettings Settings(AudioOutput output, std::string driver = "") {
    AudioSettings s;
    s.output = output;
    s.driver = std::move(driver);
    return s;
}

class AudioTest : public SceneTest {
protected:
    AudioSystem& Manual() { return scene.AddSystem<AudioSystem>(scene.log, Settings(AudioOutput::Manual)); }
    AudioSource& Source(std::shared_ptr<const AudioClip> clip) { return scene.CreateObject("sound").AddComponent<AudioSource>(std::move(clip)); }
    std::vector<float> Pull(AudioSystem& audio, int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.Mix(out);
        return out;
    }
};

TEST_F(AudioTest, TwoSourcesSumAndTheSumIsClipped) {
    AudioSystem& audio = Manual();
    struct Case {
        float a, b, expected;
    };
    for (Case c : {Case{0.3f, 0.5f, 0.8f}, Case{0.7f, 0.6f, 1.0f}, Case{-0.7f, -0.6f, -1.0f}, Case{0.5f, -0.2f, 0.3f}}) {
        SCOPED_TRACE(c.a);
        AudioSource& one = Source(Constant(c.a, 1000));
        AudioSource& two = Source(Constant(c.b, 1000));
        one.Play();
        two.Play();
        std::vector<float> mix = Pull(audio, 256);
        for (float s : mix) ASSERT_NEAR(s, c.expected, 1e-5f);
        one.Stop();
        two.Stop();
    }
}

TEST_F(AudioTest, VolumesScaleStereoClipsKeepTheirChannels) {
    AudioSystem& audio = Manual();
    auto stereo = std::make_shared<const AudioClip>("lr", 2, 48000, std::vector<float>{0.4f, -0.2f, 0.4f, -0.2f, 0.4f, -0.2f, 0.4f, -0.2f});
    AudioSource& s = Source(stereo);
    s.volume = 0.5f;
    s.Play();
    std::vector<float> mix = Pull(audio, 2);
    EXPECT_NEAR(mix[0], 0.2f, 1e-6f);
    EXPECT_NEAR(mix[1], -0.1f, 1e-6f);
    s.PlayOneShot(Constant(0.8f, 100), 0.5f);  // 0.8 × 0.5 one-shot scale × 0.5 source volume
    mix = Pull(audio, 1);
    EXPECT_NEAR(mix[0], 0.2f + 0.2f, 1e-6f);
}

TEST_F(AudioTest, ListenerVolumeZeroSilencesWhileSoundsPlayOn) {
    AudioSystem& audio = Manual();
    AudioSource& s = Source(Constant(0.5f, 48000));
    s.Play();
    audio.SetListenerVolume(0.0f);
    std::vector<float> mix = Pull(audio, 512);
    EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(s.IsPlaying());
    audio.SetListenerVolume(7.0f);
    EXPECT_EQ(audio.ListenerVolume(), 1.0f);
    EXPECT_NEAR(Pull(audio, 1)[0], 0.5f, 1e-6f);
}

TEST_F(AudioTest, StoppedSourceStopsAndAFinishedClipEnds) {
    AudioSystem& audio = Manual();
    AudioSource& held = Source(Constant(0.25f, 48000));
    AudioSource& brief = Source(Constant(0.5f, 100));
    held.Play();
    brief.Play();
    EXPECT_NEAR(Pull(audio, 1)[0], 0.75f, 1e-6f);
    held.Stop();
    EXPECT_FALSE(held.IsPlaying());
    EXPECT_TRUE(brief.IsPlaying());
    std::vector<float> mix = Pull(audio, 200);
    EXPECT_NEAR(mix[2 * 50], 0.5f, 1e-6f);
    EXPECT_EQ(mix[2 * 150], 0.0f);
    EXPECT_FALSE(brief.IsPlaying());
    // A disabled source stops too, and a looping one runs on until then.
    held.loop = true;
    held.Play();
    Pull(audio, 48000 * 2);
    EXPECT_TRUE(held.IsPlaying());
    held.SetEnabled(false);
    EXPECT_FALSE(held.IsPlaying());
    EXPECT_EQ(Pull(audio, 1)[0], 0.0f);
}

TEST_F(AudioTest, PitchAndClipRateSetHowLongAClipLasts) {
    AudioSystem& audio = Manual();
    struct Case {
        int clipRate;
        float pitch;
        int expectedFrames;  // at the mixer's 48000 Hz
    };
    for (Case c : {Case{48000, 1.0f, 4800}, Case{48000, 2.0f, 2400}, Case{44100, 1.0f, 4800}, Case{48000, 0.5f, 9600}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = Source(Constant(0.5f, c.clipRate / 10, 1, c.clipRate));  // 0.1 s of sound
        s.pitch = c.pitch;
        s.Play();
        std::vector<float> mix = Pull(audio, 12000);
        int heard = 0;
        for (std::size_t i = 0; i < mix.size(); i += 2) heard += mix[i] != 0.0f;
        EXPECT_NEAR(heard, c.expectedFrames, 2);
    }
}

TEST_F(AudioTest, PauseHoldsEverything) {
    AudioSystem& audio = Manual();
    AudioSource& s = Source(Constant(0.5f, 100));
    s.Play();
    audio.SetPaused(true);
    EXPECT_EQ(Pull(audio, 1000)[0], 0.0f);
    EXPECT_TRUE(s.IsPlaying());
    audio.SetPaused(false);
    EXPECT_NEAR(Pull(audio, 1)[0], 0.5f, 1e-6f);
}

TEST_F(AudioTest, WithoutADeviceBackendOneLineIsLoggedAndSoundsStillTakeTheirTime) {
    AudioSystem& audio = scene.AddSystem<AudioSystem>(scene.log, Settings(AudioOutput::Device));
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(audio.Output(), AudioOutput::Silent);
    EXPECT_TRUE(ExpectLogged("running silent"));
    EXPECT_FALSE(ExpectLogged("audio")) << "a single line";
    AudioSource& s = Source(Constant(0.5f, 4800));  // 0.1 s
    s.Play();
    Frames(5);  // 83 ms of real frame time
    EXPECT_TRUE(s.IsPlaying());
    Frames(2);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, ASceneWithoutAudioGetsSilentAudioThatStillTimesSounds) {
    AudioSource& s = Source(Constant(0.5f, 4800));  // 0.1 s
    s.Play();
    AudioSystem* audio = scene.GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(&AudioSystem::Of(scene), audio) << "one audio system per scene";
    EXPECT_EQ(audio->Output(), AudioOutput::Silent);
    EXPECT_TRUE(s.IsPlaying());
    Frames(7);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(ClipSynthTest, SoundsAreShortSoftEdgedAndWithinTheirPeak) {
    struct Case {
        const char* name;
        std::shared_ptr<const AudioClip> clip;
        float peak;
    };
    const Case cases[] = {
        {"blip", ClipSynth::Blip(), 0.5f},        {"wobble", ClipSynth::Wobble(2), 0.5f}, {"jingle", ClipSynth::Jingle(), 0.5f},
        {"shot", ClipSynth::Shot(1), 0.5f},       {"click", ClipSynth::Click(), 0.4f},    {"coin", ClipSynth::CoinRing(), 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = *c.clip;
        EXPECT_EQ(clip.Frequency(), 44100);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_GT(clip.LengthSeconds(), 0.02f);
        EXPECT_LT(clip.LengthSeconds(), 1.0f);
        auto s = clip.Samples();
        float loudest = 0.0f;
        for (float v : s) loudest = std::max(loudest, std::fabs(v));
        EXPECT_NEAR(loudest, c.peak, 1e-4f);
        EXPECT_LT(std::fabs(s.front()), 0.02f) << "soft attack";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends in silence";
        // No sample-to-sample jump anywhere near full scale (what a click sounds like).
        float jump = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        EXPECT_LT(jump, 0.5f);
    }
    EXPECT_EQ(ClipSynth::Shot(3)->Samples()[500], ClipSynth::Shot(3)->Samples()[500]) << "deterministic";
    EXPECT_NE(ClipSynth::Wobble(0)->Frames(), 0);
}

// The background loop repeats without a seam: it starts and ends at silence, and no sample jumps,
// across the wrap either.
TEST(ClipSynthTest, TheMusicLoopRepeatsWithoutASeam) {
    const auto clip = ClipSynth::MusicLoop(0.3f);
    EXPECT_GT(clip->LengthSeconds(), 4.0f);
    EXPECT_LT(clip->LengthSeconds(), 20.0f);
    auto s = clip->Samples();
    float loudest = 0.0f;
    float jump = std::fabs(s.front() - s.back());
    for (std::size_t i = 0; i < s.size(); ++i) {
        loudest = std::max(loudest, std::fabs(s[i]));
        if (i > 0) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_NEAR(loudest, 0.3f, 1e-4f);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_LT(jump, 0.1f);
}

// Jobs run while the caller goes on (the first waits for a gate the caller opens only after
// starting them all), each clip is taken once, a job no worker has reached runs for its taker,
// and a job's failure reaches the taker.
TEST(ClipJobsTest, JobsRunMeanwhileAndEachClipIsTakenOnce) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    auto named = [](const char* name) { return std::make_shared<const AudioClip>(name, 1, 44100, std::vector<float>(4, 0.0f)); };
    ClipJobs jobs({[open, named] {
                       open.wait();
                       return named("gated");
                   },
                   [named] { return named("free"); }, []() -> std::shared_ptr<const AudioClip> { throw std::runtime_error("no clip"); }},
                  2);
    ASSERT_EQ(jobs.Size(), 3u);
    EXPECT_EQ(jobs.Take(1)->Name(), "free") << "a later job does not wait for an earlier one";
    gate.set_value();
    EXPECT_EQ(jobs.Take(0)->Name(), "gated");
    EXPECT_EQ(jobs.Take(0), nullptr) << "taken once";
    EXPECT_EQ(jobs.Take(3), nullptr);
    EXPECT_THROW(jobs.Take(2), std::runtime_error);
    // With its one worker held at the gate, a taker makes the next clip itself.
    std::promise<void> second;
    std::shared_future<void> opened = second.get_future().share();
    ClipJobs held({[opened, named] {
                       opened.wait();
                       return named("held");
                   },
                   [named] { return named("stolen"); }},
                  1);
    EXPECT_EQ(held.Take(1)->Name(), "stolen");
    second.set_value();
    // A clip never taken is waited for when the batch goes.
}

TEST(AudioClipTest, Int16ClipsConvertToFloat) {
    const int16_t pcm[] = {0, 16384, -32768, 32767};
    auto clip = AudioClip::FromInt16("pcm", 2, 44100, pcm);
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_FLOAT_EQ(clip->At(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip->At(1, 0), -1.0f);
    EXPECT_EQ(clip->At(5, 0), 0.0f);
}

}  // namespace
}  // namespace pindrow::testing
