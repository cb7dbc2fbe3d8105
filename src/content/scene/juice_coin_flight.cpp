// JuiceCoinFlight: screen arcs from the runner to the counter.
#include "content/scene/juice_coin_flight.h"

#include <algorithm>
#include <cmath>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/scene/scene_style.h"
#include "content/scene/ui_kit.h"
#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace pindrow {

// Makes the layer, its component and the whole pool of coins up front. Launch and OnFrame only
// switch these coins on and off.
JuiceCoinFlight& JuiceCoinFlight::Build(UiKit& ui, GameObject& canvas, RectTransform& target, Camera& camera, const JuiceStyle& style) {
    GameObject& layer = ui.Group(canvas, "Flying coins", UiPlace::Fill());
    JuiceCoinFlight& flight = layer.AddComponent<JuiceCoinFlight>();
    flight.camera = camera;
    flight.target = target;
    flight.flightTime = style.coinFlightTime;
    const PageStyle& p = ui.Style();
    for (int i = 0; i < style.flyingCoins; ++i) {
        const glm::vec2 size(style.flyingCoinSize);
        Image& coin = ui.Panel(layer, "Flying coin", UiPlace::At({0.5f, 0.5f}, size), p.coin, Sprite::Circle());
        ui.Panel(coin.GetObject(), "Flying coin rim", UiPlace::Fill(), p.accentDark * glm::vec4(1, 1, 1, 0.4f), Sprite::Ring(0.22f));
        coin.GetObject().SetActive(false);
        flight.coins.push_back(coin);
    }
    // Flights pair with coins by index, so both vectors must keep the same length; Launch and
    // OnFrame index both with one i.
    flight.flights.resize(flight.coins.size());
    return flight;
}

// Unsubscribing first means a repeated enable still leaves one subscription, so a collected coin
// launches one flight, not two.
void JuiceCoinFlight::OnEnable() {
    GameManager::OnCollectCoin.Unsubscribe<&JuiceCoinFlight::CoinCollected>(this);
    GameManager::OnCollectCoin.Subscribe<&JuiceCoinFlight::CoinCollected>(this);
}

void JuiceCoinFlight::OnDisable() { GameManager::OnCollectCoin.Unsubscribe<&JuiceCoinFlight::CoinCollected>(this); }

void JuiceCoinFlight::CoinCollected() {
    const GameManager* game = GameManager::Instance.Get();
    if (game && !game->gameOver) Launch();
}

// Every check that can fail comes before next advances, so a refused launch uses up no coin and
// disturbs none in flight.
void JuiceCoinFlight::Launch() {
    if (coins.empty()) return;
    const Camera* cam = camera.Get();
    const RectTransform* layer = GetObject().GetComponent<RectTransform>();
    const CharacterManager* manager = CharacterManager::Instance.Get();
    const TransformableCharacter* shown = manager ? manager->currentCharacter.Get() : nullptr;
    const glm::vec2 screen = Input::Current(GetScene()).screenSize;
    if (!cam || !layer || !shown || !target || screen.x <= 0.0f || screen.y <= 0.0f) return;
    // A stage that hides the walker pays its coins without a flight from an unseen model.
    if (!shown->GetObject().ActiveInHierarchy()) return;
    const glm::vec3 world = shown->GetTransform().Position() + glm::vec3(0.0f, startHeight, 0.0f);
    const glm::vec3 onScreen = cam->WorldToScreenPoint(world, screen);
    glm::vec2 from;
    if (onScreen.z <= 0.0f || !layer->ScreenPointToLocalPoint(glm::vec2(onScreen), from)) return;

    // Slots are handed out in a ring: three coins go 0, 1, 2, 0. The next slot is therefore the
    // one launched longest ago, and if it is still flying it restarts from the runner.
    const std::size_t i = next;
    next = (next + 1) % coins.size();
    Flight& f = flights[i];
    f.from = from;
    // The arc bows out to the side away from the counter, so the coins do not fly in a line.
    f.bend = {-220.0f, 160.0f};
    f.age = 0.0f;
    f.flying = true;
    if (Image* coin = coins[i].Get()) {
        coin->GetObject().SetActive(true);
        coin->GetObject().GetTransform().SetLocalPosition({from.x, from.y, 0.0f});
        // Starts at zero scale so the coin does not show at full size before OnFrame begins its
        // pop.
        coin->GetObject().GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

int JuiceCoinFlight::Flying() const {
    return static_cast<int>(std::count_if(flights.begin(), flights.end(), [](const Flight& f) { return f.flying; }));
}

// The landing point is worked out anew each frame, so coins in flight follow a counter that moves.
// If it cannot be found, the method returns before any age advances and the flights wait where
// they are.
void JuiceCoinFlight::OnFrame() {
    const RectTransform* layer = GetObject().GetComponent<RectTransform>();
    const RectTransform* goal = target.Get();
    if (!layer || !goal) return;
    const UiRect r = goal->ScreenRect();
    glm::vec2 to;
    if (!layer->ScreenPointToLocalPoint(r.min + r.size * 0.5f, to)) return;
    // The cap keeps one long frame from swallowing a flight: at 0.5 seconds, a coin still gets
    // about five frames.
    const float dt = std::min(Time().unscaledFrameTime, 0.1f);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        Flight& f = flights[i];
        Image* coin = coins[i].Get();
        if (!f.flying || !coin) continue;
        f.age += dt;
        // A flight time of zero or less lands the coin at once and avoids the division.
        const float t = flightTime > 0.0f ? std::min(f.age / flightTime, 1.0f) : 1.0f;
        if (t >= 1.0f) {
            f.flying = false;
            coin->GetObject().SetActive(false);
            continue;
        }
        // Slow out of the pickup, fast into the counter.
        const float e = t * t;
        // Control point of a quadratic curve from start to counter. The curve passes only halfway
        // to it: at e = 0.5 a bend of (-220, 160) moves the coin (-110, 80) off the straight
        // line's midpoint.
        const glm::vec2 control = (f.from + to) * 0.5f + f.bend;
        const glm::vec2 p = (1.0f - e) * (1.0f - e) * f.from + 2.0f * (1.0f - e) * e * control + e * e * to;
        Transform& tr = coin->GetObject().GetTransform();
        tr.SetLocalPosition({p.x, p.y, 0.0f});
        // Pops up large, shrinks to the icon's size on arrival.
        const float pop = std::min(t / 0.15f, 1.0f);
        // Scale climbs from 0 to about 1.28 at t = 0.15, then falls steadily toward 0.9 at
        // arrival.
        tr.SetLocalScale(glm::vec3(pop * (1.35f - 0.45f * t)));
    }
}

}  // namespace pindrow
