// Border: the trigger volume the cannon's balls fly into. It freezes and counts every ball on
// objectLayer and, once the whole volley has crossed, ends the turn: OnPrepareNextShot, half a
// second of scaled time, OnNextShot. The S key ends the turn at once. Leans on the physics trigger
// entries, GameManager (gameOver, OnPrepareLevel) and Rotate.
#pragma once

#include <cstdint>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/layers.h"

namespace pindrow {

class Border : public Behaviour<Border> {
public:
    using ShootDelegate = Delegate<>;
    // The next shot may be aimed (the end of a turn, 0.5 s after OnPrepareNextShot).
    static inline Event<> OnNextShot;
    // A turn is ending; the next shot follows in half a second.
    static inline Event<> OnPrepareNextShot;
    // Seconds of scaled time between the two events of one end of turn.
    static constexpr float kNextShotDelay = 0.5f;

    // Balls of the current volley that have crossed.
    int32_t passedObjects = 0;
    // Size of the current volley; the cannon writes it when a volley starts.
    int32_t maxObjects = 0;
    // Layers of the objects the border counts.
    LayerMask objectLayer;

    // Caches the game manager.
    void OnStart() override;
    // Listens to GameManager::OnPrepareLevel while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The S key pressed this frame ends the turn at once, whatever the count.
    void OnFrame() override;
    // A body on objectLayer is moved to layer 0 (never counted again), made kinematic, its first
    // Rotate disabled, its and its first child's local rotation zeroed, and counted; the count
    // reaching maxObjects while the game is on resets it and starts NextShot.
    void OnTriggerEntry(Collider& other) override;

    // Resets the count (on every level preparation).
    void Prepare();
    // The end-of-turn routine; several may run at once, each raising both events once.
    Routine NextShot();

    // The cached game manager (empty before the border started).
    const Ref<GameManager>& Game() const { return game; }

    void VisitRefs(RefVisitor& visitor) override { visitor(game); }

private:
    Ref<GameManager> game;
};

}  // namespace pindrow
