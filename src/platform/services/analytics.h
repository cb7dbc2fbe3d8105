// Analytics: the analytics reporter. Game code reports game starts and ends; the reports are
// stamped with the wall-clock time and handed to a backend, which writes them at the end of the
// frame. Reach it as GetScene().GetSystem<Analytics>().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/scene_system.h"
#include "platform/services/analytics_backend.h"

namespace pindrow {

class Analytics : public SceneSystem {
public:
    // Milliseconds since the Unix epoch.
    using WallClock = std::function<int64_t()>;

    // Reports go to `backend` (none: they are dropped); times come from `clock` (the system
    // clock when empty).
    explicit Analytics(std::unique_ptr<AnalyticsBackend> backend = nullptr, WallClock clock = {});
    // Flushes the backend.
    ~Analytics() override;

    // A game (level) started; `level` is the level number as text.
    void GameStarted(std::string_view level);
    // A game ended as a win or not, with its score (the meter, 0–1); `level` is the level number as text.
    void GameFinished(bool win, double score, std::string_view level);

    void OnFrameEnd(Scene& scene) override;
    void OnSuspend(Scene& scene) override;

    // The backend, or nullptr; owned by the system.
    AnalyticsBackend* Backend() const { return backend.get(); }

private:
    std::unique_ptr<AnalyticsBackend> backend;
    WallClock clock;
};

}  // namespace pindrow
