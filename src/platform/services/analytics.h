// Analytics: the analytics reporter. Game code reports game starts and ends; the reports are
// stamped with the wall-clock time and handed to a backend, which writes them at the end of the
// frame. Reach it as Analytics::Of(GetScene()): every scene has one, and it always has a
// backend (the null one when the run keeps no reports).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/scene_system.h"
#include "platform/services/analytics_backend.h"

namespace pindrow {

class Scene;

class Analytics : public SceneSystem {
public:
    // Milliseconds since the Unix epoch.
    using WallClock = std::function<int64_t()>;

    // Reports go to `backend` (none: the null backend, which drops them); times come from
    // `clock` (the system clock when empty).
    explicit Analytics(std::unique_ptr<AnalyticsBackend> backend = nullptr, WallClock clock = {});
    // The scene's reporter, added with the null backend on first use when the scene has none.
    static Analytics& Of(Scene& scene);
    // Flushes the backend.
    ~Analytics() override;

    // A game (level) started; `level` is the level number as text.
    void GameStarted(std::string_view level);
    // A game ended as a win or not, with its score (the meter, 0–1); `level` is the level number as text.
    void GameFinished(bool win, double score, std::string_view level);

    void OnFrameEnd(Scene& scene) override;
    void OnSuspend(Scene& scene) override;

    // The backend, never null; owned by the system.
    AnalyticsBackend* Backend() const { return backend.get(); }

private:
    std::unique_ptr<AnalyticsBackend> backend;
    WallClock clock;
};

}  // namespace pindrow
