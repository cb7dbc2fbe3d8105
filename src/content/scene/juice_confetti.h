// JuiceConfetti: a fixed set of paper pieces over a page. Whenever its object is enabled (the win
// page opens) two bursts shoot up from the lower corners and a rain falls from the top edge; they
// flutter and fall, each piece spinning
// and tumbling, for a set time of real time; then the pieces hide. The pieces are made once, with
// the page, so a throw allocates nothing. Draws from its own random stream, so the game's own
// random sequence is left as it is. Leans on the UI layer and the scene core.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"

namespace pindrow {

struct JuiceStyle;
class UiKit;

class JuiceConfetti : public Behaviour<JuiceConfetti> {
public:
    // Launch speed (fastest), fall and flight time, in the page's units and seconds.
    float speed = 1700.0f;
    float gravity = 1500.0f;
    float flightTime = 2.8f;
    // The pieces, made by Build.
    std::vector<Ref<Image>> pieces;

    // A full-page group under `page` with the confetti pieces of `style` and this component.
    static JuiceConfetti& Build(UiKit& ui, GameObject& page, const JuiceStyle& style);

    // Throws every piece anew.
    void OnEnable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        for (Ref<Image>& p : pieces) visitor(p);
    }

    // Pieces still in flight.
    int Flying() const;

private:
    struct Piece {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float angle = 0.0f;
        float spin = 0.0f;
        float tumble = 0.0f;
        float tumbleRate = 0.0f;
        float age = 0.0f;
        bool flying = false;
    };
    void Throw();
    std::vector<Piece> state;
    Random rng{0x5eed'c0f'e771ULL};
};

}  // namespace pindrow
