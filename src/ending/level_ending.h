// LevelEnding: builds the run-out at the far end of a level each time it is enabled: multiplier
// steps alternating left and right with values rising along z, rows of diamonds in the gaps, and
// a wide final step carrying maxMultipl. Leans on the step template (LevelEndingMultipl with its
// body, label and mesh renderer), a diamond template and the scene's random source.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "ending/level_ending_multipl.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"

namespace pindrow {

class LevelEnding : public Behaviour<LevelEnding> {
public:
    // Step colours chosen by value; the last entry colours the final step. At least one entry.
    std::vector<Color> colors;
    // Template copied for every step.
    Ref<LevelEndingMultipl> levelEndingMultipl;
    // Template copied for every diamond; without one the rows stay empty.
    Ref<GameObject> diamond;
    // Outer bound of a side step's lateral offset.
    float maxX = 7.0f;
    // Smallest and largest gap along z between consecutive steps; 0 < minDz <= maxDz, or nothing
    // is built. Zero until the scene sets them.
    float minDz = 0.0f;
    float maxDz = 0.0f;
    // Length of the run-out: steps are added while the last one lies short of it. Finite.
    float maxZ = 0.0f;
    // Size factor a step of value maxMultipl would get.
    float minScale = 4.0f;
    // Size factor of a step of value 0; sizes fall linearly toward minScale as values rise.
    float maxScale = 7.0f;
    // Lowest multiplier value.
    int32_t minMultipl = 1;
    // Highest multiplier value; only the final step carries it.
    int32_t maxMultipl = 10;
    // Per-axis weight of the size factor in a step's scale.
    glm::vec3 scaleVector{1.0f, 0.0f, 1.0f};
    // Constant part of a step's scale.
    glm::vec3 yScale{0.0f, 0.1f, 0.0f};
    // Inner bound of a side step's lateral offset, and half-width of the diamonds' lane.
    float minX = 3.0f;

    // Builds a run-out (enabling again builds another beside it: nothing is cleared).
    void OnEnable() override;

    // Adds the run-out's steps and diamonds as children, in local space. Refuses with one error
    // naming the object when the gaps are not 0 < minDz <= maxDz, maxZ is not finite, colors is
    // empty or the step template is missing. Draws, per ordinary step: gap, side offset, value,
    // diamond lane; then the final gap.
    void SpawnLevelEnding();

    // Steps per value rise: max(1, nearest integer to maxZ / (minDz + maxDz) × 0.5 / maxMultipl),
    // computed in single precision in that order, halves to even. NaN gives 1; huge values cap at
    // the largest int32.
    static int32_t StepsPerRise(float maxZ, float minDz, float maxDz, int32_t maxMultipl);
    // Index into a colour list of `count` entries for an ordinary step of value `value`: values
    // rise through the list from minMultipl, keeping the last entry for the final step when there
    // are two or more. 0 for a list of one.
    static int ColorIndex(int32_t value, int32_t minMultipl, std::size_t count);

    void VisitRefs(RefVisitor& visitor) override {
        visitor(levelEndingMultipl);
        visitor(diamond);
    }

private:
    // Logs why the run-out cannot be built and returns false, or returns true.
    bool Validate();
    // A copy of the step template under this object, still to be set up by SetUpStep.
    GameObject& CopyStep();
    // Places, scales, colours and labels a copied step, then activates it.
    static void SetUpStep(GameObject& copy, glm::vec3 position, glm::vec3 scale, Color color, int32_t value);
};

}  // namespace pindrow
