// UpdateProgressBar: fills a bar image from 0 to 1 as the measured object advances toward the
// current level's goal marker (the active object tagged "Meta"), and searches for the marker
// every 0.5 s of play while it holds none. Leans on the game manager and a UI image.
#pragma once

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace pindrow {

class UpdateProgressBar : public Behaviour<UpdateProgressBar> {
public:
    // Seconds of play between two searches for the goal marker.
    static constexpr float kSearchInterval = 0.5f;

    // Taken from GameManager::Instance on start.
    Ref<GameManager> game;
    // The current level's goal marker, or empty.
    Ref<GameObject> meta;
    // The object measured; this component's own object when empty at start.
    Ref<GameObject> playerCharacter;
    // The bar (its fill amount is kept within [0, 1] by the image).
    Ref<Image> progressFillbar;
    // The goal marker's world z when it was found.
    float startDistance = 0.0f;
    // Seconds toward the next search.
    float m_timer = 0.0f;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Empties the bar and takes the first active object tagged "Meta" as the goal (keeping the
    // old one when there is none). Listener of GameManager::OnPrepareLevel.
    void PrepareLevel();

private:
    void UpdateFillAmount();
};

}  // namespace pindrow
