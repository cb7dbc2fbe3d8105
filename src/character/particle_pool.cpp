// The particle pool: copies are made once when the pool is created and then taken in turn; the
// eleventh play restarts the copy played first whether or not its effect has finished.
#include "character/particle_pool.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace pindrow {

void ParticlePool::Queue::Enqueue(Ref<ParticleSystem> effect) {
    if (count == static_cast<int>(items.size())) {
        // Full: unroll so the front sits at 0, then grow.
        std::vector<Ref<ParticleSystem>> unrolled;
        unrolled.reserve(items.size() + 1);
        for (int i = 0; i < count; ++i) unrolled.push_back(At(i));
        items = std::move(unrolled);
        head = 0;
        items.push_back(std::move(effect));
    } else {
        items[static_cast<std::size_t>((head + count) % static_cast<int>(items.size()))] = std::move(effect);
    }
    ++count;
}

Ref<ParticleSystem> ParticlePool::Queue::Dequeue() {
    if (count == 0) return {};
    Ref<ParticleSystem> front = std::move(items[static_cast<std::size_t>(head)]);
    head = (head + 1) % static_cast<int>(items.size());
    --count;
    return front;
}

const Ref<ParticleSystem>& ParticlePool::Queue::At(int i) const {
    return items.at(static_cast<std::size_t>((head + i) % static_cast<int>(items.size())));
}

void ParticlePool::Queue::Clear() {
    items.clear();
    head = 0;
    count = 0;
}

void ParticlePool::OnCreate() {
    RegisterSingleton(Instance, *this, SingletonPolicy::LastWins);
    changeCharacterPool.Clear();
    CreatePool(changeCharacterPool, changeCharacter);
    collectPool.Clear();
    CreatePool(collectPool, collect);
}

void ParticlePool::VisitRefs(RefVisitor& visitor) {
    visitor(collect);
    visitor(changeCharacter);
}

void ParticlePool::CreatePool(Queue& q, const Ref<ParticleSystem>& ps) {
    if (!ps) {
        GetLog().Warning("ParticlePool on '" + GetObject().Name() + "': an effect template is missing; that effect will not play");
        return;
    }
    const GameObject& original = ps->GetObject();
    // The template's component index, so each copy's own effect is found without a type search
    // that could land on a child's.
    int index = 0;
    for (int i = 0; i < original.ComponentCount(); ++i) {
        if (&original.ComponentAt(i) == ps.Get()) index = i;
    }
    for (int32_t i = 0; i < poolSize; ++i) {
        GameObject& copy = GetScene().Copy(original, &GetObject());
        q.Enqueue(Ref<ParticleSystem>(dynamic_cast<ParticleSystem*>(&copy.ComponentAt(index))));
    }
}

void ParticlePool::PlayParticle(glm::vec3 pos, Queue& q) {
    Ref<ParticleSystem> effect = q.Dequeue();
    if (effect.IsEmpty()) return;
    if (ParticleSystem* ps = effect.Get()) {
        ps->GetTransform().SetPosition(pos);
        ps->Play();
    }
    q.Enqueue(std::move(effect));
}

void ParticlePool::ChangeCharacter(glm::vec3 pos) { PlayParticle(pos, changeCharacterPool); }

void ParticlePool::Collect(glm::vec3 pos) { PlayParticle(pos, collectPool); }

}  // namespace pindrow
