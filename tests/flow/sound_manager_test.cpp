// SoundManager: rotation of the shot and multiplier sounds, the wobble throttle, the haptic
// paired with each sound, and the win jingle following the game manager's events.
#include "flow/sound_manager.h"

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "manual_audio.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics_backend.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// The fixture wires a SoundManager to real audio sources, three for shots, two for multipliers and
// four for wobbles, while haptics go to a recorder and the audio system mixes only by hand. A test
// calls one of the manager's methods, then asks Plays or NewlyPlayed which source started and
// reads the paired haptic from `played`. Asking also stops the source, so a check uses up the play
// it finds and must run before the next request.
class SoundManagerTest : public testing::SceneTest {
protected:
    SoundManagerTest() {
        auto backend = std::make_unique<RecordingHapticsBackend>();
        // Taken before the move: handing over the unique_ptr changes the owner but not the
        // backend's address, so the pointer to its vector stays valid while the backend lives.
        played = &backend->played;
        scene.AddSystem<Haptics>(std::move(backend));
        scene.AddSystem<AudioSystem>(scene.log, testing::ManualAudio());
        // 4410 samples at 44100 per second make a tenth of a second. All sources share this one
        // clip, so the tests tell sounds apart by their source, not by what they play.
        clip = std::make_shared<AudioClip>("blip", 1, 44100, std::vector<float>(4410, 0.5f));
        GameObject& o = scene.CreateObject("sounds");
        // Kept inactive while the component is added and its sources are assigned, so that
        // activation finds the lists already filled.
        o.SetActive(false);
        sounds = &o.AddComponent<SoundManager>();
        sounds->levelWin = Source("win");
        sounds->buttonClick = Source("click");
        for (int i = 0; i < 3; ++i) sounds->shotSounds.push_back(Source("shot"));
        for (int i = 0; i < 2; ++i) sounds->multiplySound.push_back(Source("multiply"));
        for (int i = 0; i < 4; ++i) sounds->wobbleSounds.push_back(Source("wobble"));
        o.SetActive(true);
    }
    // Each source gets an object of its own and so its own playing state. The repeated names do no
    // harm, since the tests hold on to the references.
    Ref<AudioSource> Source(const char* name) { return scene.CreateObject(name).AddComponent<AudioSource>(clip); }
    // Whether `s` started since it was last asked (it is stopped again, so the next call sees only
    // new plays; the manual mixer never ends a sound by itself).
    static int Plays(const Ref<AudioSource>& s) {
        const bool playing = s->IsPlaying();
        s->Stop();
        return playing ? 1 : 0;
    }
    // Index of the one source in `list` that started since the last call (-1: none; -2: several).
    static int NewlyPlayed(const std::vector<Ref<AudioSource>>& list) {
        int found = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            // The loop goes on after a hit so that every source is stopped for the next call. A
            // second hit turns the index into -2, and since that is no longer -1, further hits
            // leave it there.
            if (Plays(list[i])) found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }

    std::shared_ptr<const AudioClip> clip;

    SoundManager* sounds = nullptr;
    std::vector<HapticPattern>* played = nullptr;
};

// Also proves that the static Instance points at this test's manager and not at one left from an
// earlier test's scene.
TEST_F(SoundManagerTest, FirstManagerIsTheInstance) {
    EXPECT_TRUE(SoundManager::Instance.Refers(sounds));
    SoundManager& later = scene.CreateObject("later").AddComponent<SoundManager>();
    EXPECT_TRUE(SoundManager::Instance.Refers(sounds));
    (void)later;
}

TEST_F(SoundManagerTest, ShotAndMultiplierSoundsPlayInTurnEachAfterItsHaptic) {
    using H = HapticPattern;
    struct Row {
        bool shot;  // ShootSound, else MultiplySound
        int entry;
        H haptic;
    };
    // The two kinds are interleaved to show that their counters are independent: the shots run 0,
    // 1, 2, 0, 1 while the multipliers run 0, 1, 0.
    const Row rows[] = {
        {true, 0, H::RigidImpact},
        {true, 1, H::RigidImpact},
        {false, 0, H::Success},
        {true, 2, H::RigidImpact},
        {true, 0, H::RigidImpact},
        {false, 1, H::Success},
        {true, 1, H::RigidImpact},
        {false, 0, H::Success},
    };
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(i++);
        if (row.shot) {
            sounds->ShootSound();
            EXPECT_EQ(NewlyPlayed(sounds->shotSounds), row.entry);
        } else {
            sounds->MultiplySound();
            EXPECT_EQ(NewlyPlayed(sounds->multiplySound), row.entry);
        }
        EXPECT_EQ(played->back(), row.haptic);
    }
    // The indices count plays and are not cut to the list size: after five shots the index is 5,
    // and the next shot would use entry 5 % 3 = 2.
    EXPECT_EQ(sounds->shotIndex, 5);
    EXPECT_EQ(sounds->multiplyIndex, 3);
    EXPECT_EQ(played->size(), 8u);
}

TEST_F(SoundManagerTest, RotationSurvivesOddCountsAndEmptyLists) {
    // In C++ -1 % 3 is -1, which is no valid entry, so a negative index has to be brought into
    // range. The expected entry is the last one, 2.
    sounds->shotIndex = -1;  // set by the scene
    sounds->ShootSound();
    EXPECT_EQ(NewlyPlayed(sounds->shotSounds), 2);
    // The highest count still plays its own entry, 2147483647 % 3 = 1. Adding one to it would be
    // signed overflow, which is undefined, hence the expected restart at 0.
    sounds->shotIndex = INT32_MAX;
    sounds->ShootSound();
    EXPECT_EQ(NewlyPlayed(sounds->shotSounds), INT32_MAX % 3);
    EXPECT_EQ(sounds->shotIndex, 0) << "the count wraps instead of overflowing";

    sounds->multiplySound.clear();
    sounds->wobbleSounds.clear();
    // Drops the haptics of the two shots above, so the comparison at the end can name the exact
    // contents.
    played->clear();
    sounds->MultiplySound();
    // Carries the game time past its silent first 0.1 s. Without these frames the wobble would be
    // throttled and its haptic would be missing below.
    Frames(12);
    sounds->PlayWobbleSound();
    EXPECT_EQ(sounds->multiplyIndex, 0) << "nothing played, nothing counted";
    // Both haptics fire although there is no source to play: an empty list silences the sound
    // only.
    EXPECT_EQ(*played, (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::SoftImpact}));
}

TEST_F(SoundManagerTest, WobbleIsThrottledToOnePerTenthOfASecond) {
    struct Row {
        float advance;  // seconds of game time before the request
        bool plays;
    };
    const Row rows[] = {
        {0.05f, false},  // the first 0.1 s of the game are silent
        {0.15f, true},   // t = 0.2
        {0.05f, false},  // t = 0.25: 0.05 after the last wobble, dropped whole
        {0.10f, true},   // t = 0.35: 0.15 after the last one that played
        {0.08f, false},  // t = 0.43
        {0.04f, true},   // t = 0.47
    };
    int total = 0;
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(i++);
        Frames(1, row.advance);
        // The recorder keeps the haptics of earlier rows, so only the difference in size shows
        // what this request added.
        const size_t hapticsBefore = played->size();
        sounds->PlayWobbleSound();
        int started = 0;
        // The entry is drawn at random, so the row counts starts over the whole list instead of
        // expecting a certain source.
        for (const auto& w : sounds->wobbleSounds) started += Plays(w);
        EXPECT_EQ(started, row.plays ? 1 : 0);
        EXPECT_EQ(played->size() - hapticsBefore, row.plays ? 1u : 0u);
        if (row.plays) {
            EXPECT_EQ(played->back(), HapticPattern::SoftImpact);
            // The timer holds the game time of the last wobble that played. A dropped request must
            // leave it alone, or steady requests less than 0.1 s apart would keep the wobble
            // silent for good.
            EXPECT_FLOAT_EQ(sounds->timer, static_cast<float>(scene.time.sinceStart));
            ++total;
        }
    }
    EXPECT_EQ(total, 3);
}

TEST_F(SoundManagerTest, WobbleDrawsEveryEntry) {
    std::vector<int> hits(sounds->wobbleSounds.size(), 0);
    for (int i = 0; i < 200; ++i) {
        // 0.2 s is longer than the throttle interval, so each of the 200 requests has to play. A
        // dropped one would give -1 and stop the test at the assertion.
        Frames(1, 0.2f);
        sounds->PlayWobbleSound();
        const int entry = NewlyPlayed(sounds->wobbleSounds);
        ASSERT_GE(entry, 0);
        ++hits[static_cast<size_t>(entry)];
    }
    // 200 draws over four entries average 50 each. The bound of 20 leaves wide room for chance but
    // still catches an entry that is rarely or never drawn.
    for (int h : hits) EXPECT_GT(h, 20);
}

TEST_F(SoundManagerTest, ButtonClickAndFootsteps) {
    sounds->ButtonSound();
    EXPECT_EQ(Plays(sounds->buttonClick), 1);
    EXPECT_EQ(Plays(sounds->levelWin), 0);
    EXPECT_EQ(*played, (std::vector<HapticPattern>{HapticPattern::SoftImpact}));
    sounds->PlayFootSteps();
    sounds->StopFootSteps();
    // Still the one haptic from the button: starting and stopping footsteps adds none.
    EXPECT_EQ(played->size(), 1u);
}

TEST_F(SoundManagerTest, AWinPlaysTheJingleOnceAndAFailNothing) {
    GameObject& managerObject = scene.CreateObject("GameManager");
    GameManager& manager = managerObject.AddComponent<GameManager>();
    // Gives the new manager a frame to start before the round is driven by hand.
    Frames(1);
    manager.StartGame();
    manager.LevelFinish(false, 0.0f);
    EXPECT_EQ(Plays(sounds->levelWin), 0);
    manager.PlayAgain();
    manager.StartGame();
    manager.LevelFinish(true, 1.0f);
    EXPECT_EQ(Plays(sounds->levelWin), 1);
    // The win must reach the jingle alone and leave the shot rotation silent.
    EXPECT_EQ(NewlyPlayed(sounds->shotSounds), -1);
    // Disabled, it no longer listens.
    sounds->SetEnabled(false);
    manager.PlayAgain();
    manager.StartGame();
    // The same winning sequence as above, so the silence can only come from disabling the
    // component.
    manager.LevelFinish(true, 1.0f);
    EXPECT_EQ(Plays(sounds->levelWin), 0);
}

}  // namespace
}  // namespace pindrow
