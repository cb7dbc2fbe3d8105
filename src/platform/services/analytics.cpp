// Analytics: stamps reports and forwards them; the backend decides when bytes move.
#include "platform/services/analytics.h"

#include <chrono>
#include <string>

#include "platform/core/scene.h"
#include "platform/services/null_analytics_backend.h"

namespace pindrow {

Analytics::Analytics(std::unique_ptr<AnalyticsBackend> backend, WallClock clock)
    : backend(backend ? std::move(backend) : std::make_unique<NullAnalyticsBackend>()), clock(std::move(clock)) {
    // The parameter of the same name has been moved from by now, so the member must be tested and
    // set through this.
    if (!this->clock) {
        this->clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

Analytics& Analytics::Of(Scene& scene) {
    if (auto* analytics = scene.GetSystem<Analytics>()) return *analytics;
    // The class has no way to swap its backend later, so a scene that should keep reports needs
    // its Analytics added before the first call here.
    return scene.AddSystem<Analytics>();
}

Analytics::~Analytics() {
    if (backend) backend->Flush();
}

void Analytics::GameStarted(std::string_view level) {
    if (!backend) return;
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::GameStarted;
    event.level = std::string(level);
    // Stamped when the report is made, not when it is flushed, so a delayed write does not shift
    // its time.
    event.unixMillis = clock();
    backend->Record(event);
}

void Analytics::GameFinished(bool win, double score, std::string_view level) {
    if (!backend) return;
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::GameFinished;
    event.level = std::string(level);
    event.win = win;
    event.score = score;
    event.unixMillis = clock();
    backend->Record(event);
}

void Analytics::OnFrameEnd(Scene& scene) {
    (void)scene;
    // Reports made after this point in the frame wait for the next frame's end, a suspend or the
    // destructor.
    if (backend) backend->Flush();
}

void Analytics::OnSuspend(Scene& scene) {
    (void)scene;
    if (backend) backend->Flush();
}

}  // namespace pindrow
