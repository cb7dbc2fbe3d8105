// Player: progress in memory and its round trip through the preferences store.
#include "progress/player.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/services/preferences_system.h"

namespace pindrow {

namespace {

Preferences* StoreOf(const Component& component) {
    auto* service = component.GetScene().GetSystem<PreferencesSystem>();
    return service ? &service->Store() : nullptr;
}

}  // namespace

void Player::SavePlayer() {
    Preferences* store = StoreOf(*this);
    if (!store) return;
    store->Set(levelKey, level);
    store->Set(highscoreKey, highscore);
    store->Set(coinsKey, coins);
    store->Set(tutorialPlayedKey, tut);
    store->Set(amountOfShotsKey, std::max(1, amountOfShots));
}

void Player::LoadPlayer() {
    tutorialPlayed = true;
    if (!StoreOf(*this)) return;
    level = GetIntPlayerPref(levelKey, level);
    coins = GetIntPlayerPref(coinsKey, coins);
    highscore = GetIntPlayerPref(highscoreKey, highscore);
    // A stored value below 1 can only come from an edited store; shots per turn stay at least 1.
    amountOfShots = std::max(1, GetIntPlayerPref(amountOfShotsKey, std::max(1, amountOfShots)));
}

int32_t Player::GetIntPlayerPref(std::string_view key, int32_t value) {
    Preferences* store = StoreOf(*this);
    if (!store) return value;
    if (!store->Has(key)) store->Set(key, value);
    return store->Get(key, value);
}

}  // namespace pindrow
