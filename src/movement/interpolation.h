// Interpolation: the path follower on the runner's root. While a level is played it walks the
// installed waypoints at height 0, turning smoothly toward the one ahead, and announces the end
// of the track. Leans on the scene core and the game manager's lifecycle events.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "movement/waypoints.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace pindrow {

class GameManager;

class Interpolation : public Behaviour<Interpolation> {
public:
    // The shape of an OnLevelFinished listener: no arguments, no result.
    using GameDelegate = Delegate<>;
    // Raised (class-wide) on the frame after the last waypoint was reached, and on every playing
    // frame after that until the game manager sets gameOver.
    static inline Event<> OnLevelFinished;

    // Walking speed, world units per second.
    float speed = 0.0f;
    // Turning blend factor per second toward the waypoint ahead.
    float rotationSpeed = 0.0f;
    // The track (installed by the level loader while OnPrepareLevel is raised).
    std::vector<Ref<GameObject>> waypoints;
    // The level template's Waypoints component the track was taken from.
    Ref<Waypoints> wp;
    // Waypoint being walked to; >= count once the last one is reached; negative holds still.
    int32_t currentIndex = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Aims at waypoint 0 of the installed track (OnNextLevel).
    void NextLevel();
    // Home position (captured at the first preparation) and identity rotation (OnPrepareLevel).
    void Prepare();

    // The home position; the zero vector until the first preparation captures it.
    glm::vec3 StartPosition() const { return startPosition; }

private:
    void Interpolate();
    // The heading after this frame's turn from `position` toward `target`.
    glm::quat HandleLookRotation(glm::vec3 position, glm::vec3 target) const;
    // World position of waypoint `index` clamped to the track; false when it is gone.
    bool WaypointPosition(int32_t index, glm::vec3& out) const;

    glm::vec3 startPosition{0.0f};
    bool startCaptured = false;
    Ref<GameManager> game;
};

}  // namespace pindrow
