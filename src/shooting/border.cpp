// Border: counting, freezing and the end of a turn.
#include "shooting/border.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "props/rotate.h"

namespace pindrow {

void Border::OnStart() {
    game = GameManager::Instance;
    // One end-of-turn routine made and dropped: the scene's routine pool then holds its frame, so
    // the first turn to end allocates nothing.
    { Routine warm = NextShot(); }
}

void Border::OnEnable() {
    GameManager::OnPrepareLevel.Unsubscribe<&Border::Prepare>(this);
    GameManager::OnPrepareLevel.Subscribe<&Border::Prepare>(this);
}

void Border::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&Border::Prepare>(this); }

void Border::OnFrame() {
    if (Input::Current(GetScene()).KeyPressed(Key::S)) StartRoutine(NextShot());
}

void Border::OnTriggerEntry(Collider& other) {
    GameObject& entrant = other.GetObject();
    if (!objectLayer.Contains(entrant.Layer())) return;
    entrant.SetLayer(0);
    if (Rigidbody* body = other.AttachedRigidbody()) body->isKinematic = true;
    // A ball without a Rotate or a child is frozen and counted all the same.
    if (Rotate* spin = entrant.GetComponentInChildren<Rotate>()) spin->SetEnabled(false);
    entrant.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (entrant.ChildCount() > 0) entrant.Child(0).GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    ++passedObjects;
    const GameManager* manager = game.Get();
    if (passedObjects >= maxObjects && manager && !manager->gameOver) {
        passedObjects = 0;
        StartRoutine(NextShot());
    }
}

void Border::Prepare() { passedObjects = 0; }

Routine Border::NextShot() {
    OnPrepareNextShot.Raise();
    co_await Seconds{kNextShotDelay};
    OnNextShot.Raise();
}

}  // namespace pindrow
