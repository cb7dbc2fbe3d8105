// JuiceCoinFlight: for every coin taken on the track, a gold coin leaves the runner on the screen
// and arcs into the coin counter's icon, which it reaches as the count goes up. A full-screen
// layer over the pages with a fixed set of coins made with it; a coin taken while all are in
// flight reuses the oldest. Coins paid while the game is over (the win page's diamonds) fly on
// their own. Leans on GameManager's coin event, the character manager's shown model, the camera
// and the UI layer.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

struct JuiceStyle;
class UiKit;

class JuiceCoinFlight : public Behaviour<JuiceCoinFlight> {
public:
    Ref<Camera> camera;
    // Where the coins land: the counter's icon.
    Ref<RectTransform> target;
    // Seconds of real time from the runner to the counter.
    float flightTime = 0.5f;
    // How far above the model's feet a coin starts, world units.
    float startHeight = 3.0f;
    std::vector<Ref<Image>> coins;

    // The layer under `canvas` with `style`'s coins; `target` is the counter's icon.
    static JuiceCoinFlight& Build(UiKit& ui, GameObject& canvas, RectTransform& target, Camera& camera, const JuiceStyle& style);

    // Sends the next coin from the shown model toward the counter. Nothing flies without a
    // camera, a target or a screen (a headless run).
    void Launch();
    // Coins in flight.
    int Flying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(camera);
        visitor(target);
        for (Ref<Image>& c : coins) visitor(c);
    }

private:
    void CoinCollected();
    struct Flight {
        glm::vec2 from{0.0f};
        glm::vec2 bend{0.0f};
        float age = 0.0f;
        bool flying = false;
    };
    std::vector<Flight> flights;
    std::size_t next = 0;
};

}  // namespace pindrow
