// RisingScoresPool: registration, the two queues and the word count.
#include "ending/rising_scores_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace pindrow {

namespace {
// Makes all floating texts up front and then shows them by rotation. Creation settles which pool
// is registered, the start step fills the queues, and Score takes a text from the front and
// activates it, which makes the text restart itself. A text is not handed back: it hides itself
// after fading and waits in its queue for its next turn.
constexpr int32_t kWordEvery = 11;
constexpr int32_t kLastCount = 2147483646;  // 11 × 195225786
}

void RisingScoresPool::OnCreate() {
    RegisterSingleton(Instance, *this, SingletonPolicy::FirstWinsOthersLeave);
}

void RisingScoresPool::OnStart() {
    // A second pool is on its way out: it makes no texts.
    if (!Instance.Refers(this)) return;
    scorePool.clear();
    wordsPool.clear();
    // A negative size would turn into a huge unsigned number and make reserve fail, so it counts
    // as 0.
    const std::size_t size = poolSize > 0 ? static_cast<std::size_t>(poolSize) : 0;
    if (risingScore) scorePool.reserve(size);
    if (wordsScore) wordsPool.reserve(size);
    Scene& scene = GetScene();
    GameObject& self = GetObject();
    for (int32_t i = 0; i < poolSize; ++i) {
        for (auto [templ, queue] : {std::pair{&risingScore, &scorePool}, std::pair{&wordsScore, &wordsPool}}) {
            const RisingText* original = templ->Get();
            if (!original) continue;
            GameObject& copy = scene.Copy(original->GetObject(), &self);
            // Hidden now, so that activation in Score triggers the enable step that starts a
            // showing.
            copy.SetActive(false);
            queue->emplace_back(copy.GetComponent<RisingText>());
        }
    }
    game = GameManager::Instance;
}

RisingText* RisingScoresPool::Rotate(std::vector<Ref<RisingText>>& queue) {
    if (queue.empty()) return nullptr;
    const Ref<RisingText> front = queue.front();
    // Queue A, B, C becomes B, C, A, so A comes up again only after B and C.
    std::rotate(queue.begin(), queue.begin() + 1, queue.end());
    return front.Get();
}

void RisingScoresPool::Score(int32_t points) {
    // Near the int32 limit the count starts over at a multiple of 11, keeping the word cadence.
    if (helpCounter >= kLastCount) helpCounter = 0;
    ++helpCounter;
    if (helpCounter % kWordEvery == 0) {
        if (RisingText* word = Rotate(wordsPool)) word->GetObject().SetActive(true);
    }
    if (points >= 0) {
        if (RisingText* shown = Rotate(scorePool)) {
            // Must come before the activation, because the text builds its label from points while
            // being enabled.
            shown->points = points;
            shown->GetObject().SetActive(true);
        }
    }
}

void RisingScoresPool::VisitRefs(RefVisitor& visitor) {
    visitor(risingScore);
    visitor(wordsScore);
    visitor(game);
    for (auto& t : scorePool) visitor(t);
    for (auto& t : wordsPool) visitor(t);
}

}  // namespace pindrow
