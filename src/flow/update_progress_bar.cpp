// The progress bar: fill from the measured object's z toward the goal marker's z.
#include "flow/update_progress_bar.h"

#include "platform/core/scene.h"

namespace pindrow {

void UpdateProgressBar::OnEnable() { GameManager::OnPrepareLevel.Subscribe<&UpdateProgressBar::PrepareLevel>(this); }

void UpdateProgressBar::OnDisable() {
    GameManager::OnPrepareLevel.Unsubscribe<&UpdateProgressBar::PrepareLevel>(this);
}

// The manager registers itself in OnCreate, so its Instance is picked up in the later start step.
void UpdateProgressBar::OnStart() {
    game = GameManager::Instance;
    if (playerCharacter.IsEmpty()) playerCharacter = GetObject();
}

void UpdateProgressBar::VisitRefs(RefVisitor& visitor) {
    visitor(game);
    visitor(meta);
    visitor(playerCharacter);
    visitor(progressFillbar);
}

void UpdateProgressBar::PrepareLevel() {
    // Emptied before the search, so the bar resets even when no marker is found.
    if (Image* bar = progressFillbar.Get()) bar->SetFillAmount(0.0f);
    GameObject* marker = GetScene().FindWithTag("Meta");
    if (!marker) return;
    meta = marker;
    // Taken as the full track length, which treats z 0 as the start of the level.
    startDistance = marker->GetTransform().Position().z;
}

void UpdateProgressBar::OnFrame() {
    const GameManager* manager = game.Get();
    if (!manager || manager->gameOver) return;
    // A marker that no longer exists makes this reference empty, which sends later frames to the
    // timed search below.
    if (meta) {
        UpdateFillAmount();
        return;
    }
    // Reached only during play without a marker, so time spent in menus does not bring the next
    // search closer.
    m_timer += Time().frameTime;
    if (m_timer > kSearchInterval) {
        m_timer = 0.0f;
        PrepareLevel();
    }
}

// Needs a live goal marker, which OnFrame has tested just before the call.
void UpdateProgressBar::UpdateFillAmount() {
    Image* bar = progressFillbar.Get();
    const GameObject* measured = playerCharacter.Get();
    if (!bar || !measured) return;
    const float p = measured->GetTransform().Position().z;
    const float g = meta->GetTransform().Position().z;
    if (p > g) {
        bar->SetFillAmount(1.0f);
    } else if (startDistance == 0.0f) {
        // A goal found at z 0: the track has no length to measure; the bar waits empty.
        bar->SetFillAmount(0.0f);
    } else {
        // With the goal found at z 80 and the object at z 20, the fill is 1 - 60 / 80 = 0.25.
        // Behind z 0 the result is negative and the image limits it to 0.
        bar->SetFillAmount(1.0f - (g - p) / startDistance);
    }
}

}  // namespace pindrow
