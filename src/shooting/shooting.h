// Shooting: the cannon of the aim-and-shoot mode. While the finger is held and dragged the cannon
// turns about its vertical axis; lifting it fires a volley of the player's amountOfShots balls
// toward the aim marker, each after a swell and a relaxing of blend shape 0 of the cannon's mesh.
// The balls come from a pool made at start and reused first in first out; a line of aim dots lies
// between the muzzle and the marker. Leans on GameManager, Player, SoundManager, Border,
// PindrowUtils (the pointer drag) and the physics bodies.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "progress/player.h"
#include "shooting/border.h"

namespace pindrow {

class Shooting : public Behaviour<Shooting> {
public:
    using ShootingDelegate = Delegate<>;
    // Raised after each ball is fired.
    static inline Event<> OnShot;

    // The border that counts this cannon's balls.
    Ref<Border> border;
    // Launch speed per unit of distance from the cannon to the aim marker.
    float shootForce = 1.0f;
    // The ball template; its world position is the muzzle. Usually an inactive object in place.
    Ref<Rigidbody> shootPrefab;
    // Balls made at start.
    int32_t poolSize = 50;
    // Number of aim dots.
    int32_t dottedAimLineSize = 0;
    // The aim marker: balls fly toward it; the parent of the aim dots.
    Ref<GameObject> aimPoint;
    // Set from the lift of the finger until the next shot is allowed (true until start-up).
    bool shot = true;
    // Degrees of turn per pixel of drag.
    float moveDamping = 0.1f;
    Ref<Player> player;
    // Blend shape 0 is the cannon's swell, weighted 0 to 100.
    Ref<SkinnedMeshRenderer> cannonMesh;
    // Seconds of the swell, and again of the relaxing.
    float shootDelay = 0.1f;
    // Scaled seconds between a firing and the next swell.
    static constexpr float kWaitShort = 0.1f;

    Shooting() = default;
    // A copy keeps the tuning and references, none of the pool or dots made at start.
    Shooting(const Shooting& other);

    // Caches the game manager, makes the pool of balls and the aim dots, allows the first shot.
    void OnStart() override;
    // Listens to Border::OnNextShot and GameManager::OnPrepareLevel while enabled; hides the
    // marker when disabled.
    void OnEnable() override;
    void OnDisable() override;
    // Hides the marker while a shot is under way or the game is over; otherwise shows it, aims
    // while the pointer is held and fires a volley when it was released this frame.
    void OnFrame() override;
    // The pool's holder goes with the cannon.
    void OnDestroy() override;

    // Resets the swell and allows a shot (on every level preparation).
    void Prepare();
    // Allows the next shot (Border::OnNextShot).
    void PrepareShot();
    // Turns the cannon about its y axis by (dx + dy) × moveDamping of this frame's drag.
    void Aim();
    // The volley routine: amountOfShots balls, each after its swell and relaxing, 0.1 s apart.
    Routine Shoot();

    // The cached game manager, the pooled balls in firing order, the dots and the holder.
    const Ref<GameManager>& Game() const { return game; }
    // The ball that fires next.
    Rigidbody* NextBall() const;
    const std::vector<Ref<GameObject>>& DottedAim() const { return dottedAim; }
    const Ref<GameObject>& PoolHolder() const { return holder; }

    void VisitRefs(RefVisitor& visitor) override;

private:
    // Fires the ball at the front of the pool and moves it to the back.
    void Fire();
    void SetSwell(float weight);
    void ShowAimPoint(bool visible);

    Ref<GameManager> game;
    Ref<GameObject> holder;
    // The pool as a ring: `front` is the next ball; firing moves it to the back by advancing.
    std::vector<Ref<Rigidbody>> shootPool;
    std::size_t front = 0;
    std::vector<Ref<GameObject>> dottedAim;
};

}  // namespace pindrow
