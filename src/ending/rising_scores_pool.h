// RisingScoresPool: the process-wide pool of floating texts: points texts for every score of 0
// or more and a word of praise on every eleventh call. Both queues are filled once, when the
// pool starts, and reused first in, first out. Leans on RisingText and GameManager.
#pragma once

#include <cstdint>
#include <vector>

#include "ending/rising_text.h"
#include "flow/game_manager.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class RisingScoresPool : public Behaviour<RisingScoresPool> {
public:
    // The registered pool; a second pool removes its own object.
    static inline Ref<RisingScoresPool> Instance;

    // Template of the points texts.
    Ref<RisingText> risingScore;
    // Template of the word texts.
    Ref<RisingText> wordsScore;
    // Texts made for each queue; below 1 the queues stay empty and Score only counts.
    int32_t poolSize = 100;
    // Score calls so far.
    int32_t helpCounter = 0;

    // Registers as Instance, or removes its own object when a live pool is registered.
    void OnCreate() override;
    // Fills both queues with poolSize hidden copies each (as children) and caches the manager.
    void OnStart() override;

    // Counts the call, shows the next word text on every eleventh, and the next points text with
    // `points` when points >= 0. A text still showing runs on unchanged (its points field is set).
    void Score(int32_t points);

    // The queues in their current order (front first).
    const std::vector<Ref<RisingText>>& ScorePool() const { return scorePool; }
    const std::vector<Ref<RisingText>>& WordsPool() const { return wordsPool; }

    void VisitRefs(RefVisitor& visitor) override;

private:
    // The front of `queue` shown and moved to the back; nullptr when the queue is empty.
    static RisingText* Rotate(std::vector<Ref<RisingText>>& queue);

    // First-in first-out queues over fixed storage, filled once: taking the front rotates it to
    // the back, so showing a text never allocates.
    std::vector<Ref<RisingText>> scorePool;
    std::vector<Ref<RisingText>> wordsPool;
    Ref<GameManager> game;
};

}  // namespace pindrow
