// MoveBetweenPoints: slides its prop back and forth between two boundary objects, read every
// frame, and stops for good (removes itself) when the prop collides with a stopLayer object or
// the level is won. It ignores the game-over flag: it also moves on the menu and after a fail.
// Leans on the scene core, the physics contacts and GameManager's events.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class MoveBetweenPoints : public Behaviour<MoveBetweenPoints> {
public:
    // Growth of the travel parameter per second: one pass takes 1 / moveSpeed seconds.
    float moveSpeed = 1.0f;
    // Start at a uniformly random point between the boundaries.
    bool randomStart = false;
    // The ends of the path (travel fraction 0 and 1); either missing: the prop stays put.
    Ref<GameObject> leftBoundary;
    Ref<GameObject> rightBoundary;
    // Colliding with an object on one of these layers stops the mover.
    LayerMask stopLayer;

    // Listens to GameManager::OnLevelWin while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // With randomStart: draws the travel parameter and places the prop there.
    void OnStart() override;
    // Advances the travel parameter by frame time × moveSpeed and places the prop at its
    // ping-pong fraction between the boundaries' current positions.
    void OnFrame() override;
    // A collision with a stopLayer object removes this component; the prop stays where it is.
    void OnCollisionEntry(const Collision& collision) override;

    // The travel fraction in [0, 1] that the prop stands at.
    float Fraction() const;
    // The travel parameter, kept within one back-and-forth cycle [0, 2).
    float T() const { return t; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(leftBoundary);
        visitor(rightBoundary);
    }

private:
    // Queues this component's removal (once, however many causes arrive in one frame).
    void Remove();
    void Place();

    float t = 0.0f;
};

}  // namespace pindrow
