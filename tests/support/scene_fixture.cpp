// The scene fixture's log recorder.
#include "scene_fixture.h"

namespace pindrow::testing {

SceneTest::SceneTest() : owned(std::make_unique<Scene>(12345)), scene(*owned) {
    scene.log.SetMinimumLevel(LogLevel::Debug);
    scene.log.SetSink([this](LogLevel level, std::string_view line) { logged.emplace_back(level, std::string(line)); });
}

SceneTest::~SceneTest() = default;

void SceneTest::TearDown() {
    // Tear the scene down here, while the derived fixture's members that hooks may touch still live.
    owned.reset();
    for (const auto& [level, line] : logged) {
        EXPECT_LT(level, LogLevel::Error) << "unexpected error logged: " << line;
    }
}

void SceneTest::Frames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) scene.Tick(seconds);
}

bool SceneTest::ExpectLogged(const std::string& text, LogLevel level) {
    for (auto it = logged.begin(); it != logged.end(); ++it) {
        if (it->first >= level && it->second.find(text) != std::string::npos) {
            logged.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace pindrow::testing
