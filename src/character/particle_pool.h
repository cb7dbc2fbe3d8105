// ParticlePool: the single owner of the transformation's two particle effects, the collect burst
// where a pickup is taken and the change pop where the character switches model. Each effect is a
// fixed set of copies made up front and reused in first-in first-out order, so playing allocates
// nothing. Leans on the scene core and the particle systems.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/particles/particle_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class ParticlePool : public Behaviour<ParticlePool> {
public:
    // A first-in first-out queue of effect copies with a fixed capacity: taking the front and
    // appending it at the back never allocates.
    class Queue {
    public:
        // Appends at the back (grows only while the pool is being built).
        void Enqueue(Ref<ParticleSystem> effect);
        // Takes the front copy; an empty handle when the queue is empty.
        Ref<ParticleSystem> Dequeue();
        int Count() const { return count; }
        // The copy at position `i` from the front (0 = next to play).
        const Ref<ParticleSystem>& At(int i) const;
        void Clear();

    private:
        std::vector<Ref<ParticleSystem>> items;
        int head = 0;
        int count = 0;
    };

    // The single pool of the scene, set when it is created.
    static inline Ref<ParticlePool> Instance;

    // Template of the collect effect (scene).
    Ref<ParticleSystem> collect;
    // Copies of `collect`, next to play first.
    Queue collectPool;
    // Template of the model-change effect (scene).
    Ref<ParticleSystem> changeCharacter;
    // Copies of `changeCharacter`, next to play first.
    Queue changeCharacterPool;

    // Copies made of each effect.
    int32_t PoolSize() const { return poolSize; }

    // Sets Instance and builds both pools under this object.
    void OnCreate() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Plays the next change effect at world position `pos`.
    void ChangeCharacter(glm::vec3 pos);
    // Plays the next collect effect at world position `pos`.
    void Collect(glm::vec3 pos);

private:
    void CreatePool(Queue& q, const Ref<ParticleSystem>& ps);
    void PlayParticle(glm::vec3 pos, Queue& q);

    int32_t poolSize = 10;
};

}  // namespace pindrow
