// FlowTest: a headless scene with the real preferences store (in a temp folder), haptics and
// analytics whose recorders also write into one shared timeline, a game manager with every page
// and label, and a listener that writes each lifecycle event into the same timeline. Page objects
// record their own showing and hiding, so the order of everything a call does can be asserted.
#pragma once

#include <sstream>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/config_button.h"
#include "flow/game_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/preferences_system.h"
#include "platform/services/recording_analytics_backend.h"
#include "platform/services/recording_haptics_backend.h"
#include "progress/player.h"
#include "scene_fixture.h"

namespace pindrow::testing {

using Timeline = std::vector<std::string>;

// The services' recorders, also writing into the timeline.
class TimelineHaptics : public RecordingHapticsBackend {
public:
    explicit TimelineHaptics(Timeline& t) : timeline(&t) {}
    void Play(HapticPattern pattern) override {
        RecordingHapticsBackend::Play(pattern);
        timeline->push_back("haptic " + std::string(HapticPatternName(pattern)));
    }
    Timeline* timeline;
};

class TimelineAnalytics : public RecordingAnalyticsBackend {
public:
    explicit TimelineAnalytics(Timeline& t) : timeline(&t) {}
    void Record(const AnalyticsEvent& event) override {
        RecordingAnalyticsBackend::Record(event);
        if (event.kind == AnalyticsEvent::Kind::GameStarted) {
            timeline->push_back("report start level=" + event.level);
        } else {
            std::ostringstream score;
            score << event.score;
            timeline->push_back("report finish win=" + std::to_string(event.win) + " score=" + score.str() +
                                " level=" + event.level);
        }
    }
    Timeline* timeline;
};

// Writes "show NAME" / "hide NAME" when its object becomes visible or hidden.
class PageRecorder : public Behaviour<PageRecorder> {
public:
    void OnEnable() override { Write("show "); }
    void OnDisable() override { Write("hide "); }
    void Write(const char* what) {
        if (timeline) timeline->push_back(what + GetObject().Name());
    }
    Timeline* timeline = nullptr;
};

// Writes each of the seven events with what the game looks like at that moment: the player's
// level and fail streak, gameOver, and "saved" once the store holds a key only SavePlayer writes.
class LifecycleListener : public Behaviour<LifecycleListener> {
public:
    void OnEnable() override {
        GameManager::OnNextLevel.Subscribe<&LifecycleListener::NextLevel>(this);
        GameManager::OnPrepareLevel.Subscribe<&LifecycleListener::PrepareLevel>(this);
        GameManager::OnLevelWin.Subscribe<&LifecycleListener::LevelWin>(this);
        GameManager::OnLevelEnd.Subscribe<&LifecycleListener::LevelEnd>(this);
        GameManager::OnLevelFail.Subscribe<&LifecycleListener::LevelFail>(this);
        GameManager::OnSetLevelStats.Subscribe<&LifecycleListener::SetLevelStats>(this);
        GameManager::OnCollectCoin.Subscribe<&LifecycleListener::CollectCoin>(this);
    }
    void OnDisable() override {
        GameManager::OnNextLevel.Unsubscribe<&LifecycleListener::NextLevel>(this);
        GameManager::OnPrepareLevel.Unsubscribe<&LifecycleListener::PrepareLevel>(this);
        GameManager::OnLevelWin.Unsubscribe<&LifecycleListener::LevelWin>(this);
        GameManager::OnLevelEnd.Unsubscribe<&LifecycleListener::LevelEnd>(this);
        GameManager::OnLevelFail.Unsubscribe<&LifecycleListener::LevelFail>(this);
        GameManager::OnSetLevelStats.Unsubscribe<&LifecycleListener::SetLevelStats>(this);
        GameManager::OnCollectCoin.Unsubscribe<&LifecycleListener::CollectCoin>(this);
    }
    void NextLevel() { Write("OnNextLevel"); }
    void PrepareLevel() { Write("OnPrepareLevel"); }
    void LevelWin() { Write("OnLevelWin"); }
    void LevelEnd() { Write("OnLevelEnd"); }
    void LevelFail() { Write("OnLevelFail"); }
    void SetLevelStats() { Write("OnSetLevelStats"); }
    void CollectCoin() { Write("OnCollectCoin"); }

    void Write(const std::string& name) {
        const GameManager& m = *GameManager::Instance;
        std::string line = name + " level=" + std::to_string(m.player->level) + " fails=" +
                           std::to_string(m.player->failCounter) + " over=" + std::to_string(m.gameOver);
        if (store->Has(Player::tutorialPlayedKey)) line += " saved";
        timeline->push_back(line);
    }

    Timeline* timeline = nullptr;
    Preferences* store = nullptr;
};

class FlowTest : public SceneTest {
protected:
    FlowTest() {
        char pattern[] = "/tmp/pindrow-flow-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder = pattern;
        prefs = &scene.AddSystem<PreferencesSystem>(folder / "preferences.bin", scene.log);
        haptics = &scene.AddSystem<Haptics>(std::make_unique<TimelineHaptics>(timeline));
        analytics = &scene.AddSystem<Analytics>(std::make_unique<TimelineAnalytics>(timeline), [] { return int64_t{0}; });
    }
    ~FlowTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    Preferences& Store() { return prefs->Store(); }
    RecordingHapticsBackend& HapticsPlayed() { return *static_cast<RecordingHapticsBackend*>(haptics->Backend()); }
    RecordingAnalyticsBackend& Reports() { return *static_cast<RecordingAnalyticsBackend*>(analytics->Backend()); }

    GameObject& Page(const char* name, bool shown) {
        GameObject& o = scene.CreateObject(name, ui);
        o.SetActive(shown);
        o.AddComponent<PageRecorder>().timeline = &timeline;
        return o;
    }

    // Builds the manager with every page, label and the player (as the scene would: fields set
    // before the object turns active), a lifecycle listener, and runs the first frame (main menu).
    GameManager& BuildManager(bool withFrame = true) {
        ui = &scene.CreateObject("UI");
        GameObject& managerObject = scene.CreateObject("GameManager");
        managerObject.SetActive(false);
        GameManager& m = managerObject.AddComponent<GameManager>();
        Player& p = scene.CreateObject("Player").AddComponent<Player>();
        p.level = 1;
        m.player = p;
        m.TapToPlay = Page("TapToPlay", false);
        m.skipLevelButton = Page("skipLevelButton", false);
        m.LevelwinCanvas = Page("LevelwinCanvas", false);
        m.MainMenuCanvas = Page("MainMenuCanvas", false);
        m.progressCanvas = Page("progressCanvas", false);
        m.GameOverCanvas = Page("GameOverCanvas", false);
        m.NewHighScore = Page("NewHighScore", false);
        m.MenuUI = Page("MenuUI", true);
        m.title = Page("title", false);
        m.levelText = MakeLabel("levelText");
        m.levelEndingCoins = MakeLabel("levelEndingCoins");
        m.highscore = MakeLabel("highscore");
        m.coinsText = MakeLabel("coinsText");
        menu = &scene.CreateObject("ConfigButton", ui).AddComponent<ConfigButton>();
        m.configBtn = *menu;
        managerObject.SetActive(true);
        LifecycleListener& listener = scene.CreateObject("listener").AddComponent<LifecycleListener>();
        listener.timeline = &timeline;
        listener.store = &Store();
        manager = &m;
        if (withFrame) Frames(1);
        return m;
    }

    Ref<Text> MakeLabel(const char* name) { return scene.CreateObject(name, ui).AddComponent<Text>(); }
    static std::string Label(const Ref<Text>& label) { return label->GetText(); }
    bool Shown(const Ref<GameObject>& o) const { return o->ActiveInHierarchy(); }
    // Forgets what the timeline holds so far.
    void ClearTimeline() { timeline.clear(); }

    std::filesystem::path folder;
    PreferencesSystem* prefs = nullptr;
    Haptics* haptics = nullptr;
    Analytics* analytics = nullptr;
    Timeline timeline;
    GameObject* ui = nullptr;
    ConfigButton* menu = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace pindrow::testing
