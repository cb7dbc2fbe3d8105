// TapToPlay: the control that starts a level while the primary pointer is held over it (and it
// is the topmost interface element there), then hides itself. Leans on the input snapshot, the
// UI raycast and GameManager.
#pragma once

#include <vector>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace pindrow {

class TapToPlay : public Behaviour<TapToPlay> {
public:
    // Taken from GameManager::Instance when the control starts.
    Ref<GameManager> game;
    // Room made for raycast results when the control starts, so the first tap allocates nothing.
    static constexpr int kReservedHits = 32;

    // Set by the scene; nothing reads it.
    std::vector<Ref<GameObject>> blockObjects;

    // Takes the game manager and makes room for the raycast results.
    void OnStart() override;
    // While the pointer is held and this control's object is the topmost element under it:
    // starts the game and hides the control.
    void OnFrame() override;

    void VisitRefs(RefVisitor& visitor) override {
        visitor(game);
        visitor(blockObjects);
    }

private:
    // The raycast's results, kept so that a held pointer allocates nothing each frame.
    std::vector<UiHit> hits;
};

}  // namespace pindrow
