// SceneTest: a fresh headless scene per test whose log is recorded; an error logged during the
// test fails it unless the test expected it (ExpectLogged). Frames are stepped by hand.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace pindrow::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;
    // Destroys the scene (its disable/destroy hooks run), then fails on any error it logged.
    void TearDown() override;

    // Runs `frames` frames of `seconds` each (1/60 s by default).
    void Frames(int frames = 1, float seconds = 1.0f / 60.0f);
    // True (and forgets it) when a line containing `text` was logged at `level` or above.
    bool ExpectLogged(const std::string& text, LogLevel level = LogLevel::Warning);

    std::unique_ptr<Scene> owned;
    Scene& scene;
    std::vector<std::pair<LogLevel, std::string>> logged;
};

}  // namespace pindrow::testing
