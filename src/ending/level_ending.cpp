// LevelEnding: the run-out generator. Every step and diamond lies at y = 0 in the builder's space.
#include "ending/level_ending.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {

namespace {

// Lays out a random run-out in a single pass along z. Once the settings pass validation, each turn
// of the loop draws a gap, copies a step, gives it a value and fills the gap before it with
// diamonds; the final step then goes one more gap beyond the last. A cap that rises every few
// steps limits the values, and the value in turn sets both the size and the colour. All draws
// share one random source, so changing their order changes the layout a given random state
// produces.
constexpr float kStartZ = 20.0f;
constexpr float kDiamondSpacing = 2.0f;
constexpr float kDiamondClearance = 2.0f;
constexpr float kFinalScale = 15.0f;

// Nearest integer, a value exactly halfway going to the even neighbour, whatever the FPU mode.
float RoundHalfEven(float q) {
    const float lower = std::floor(q);
    const float diff = q - lower;
    if (diff > 0.5f) return lower + 1.0f;
    if (diff < 0.5f) return lower;
    // A tie goes to the even side: 2.5 has lower 2 and gives 2, while 3.5 has lower 3 and gives 4.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

std::string Describe(const GameObject& object) { return "LevelEnding on '" + object.Name() + "'"; }

}  // namespace

// The average gap is half of minDz + maxDz, so the quotient is about a quarter of the expected
// steps per multiplier value. Where rounding changes little, the cap therefore reaches maxMultipl
// about a quarter of the way along. For maxZ 500, gaps 4 to 6 and maxMultipl 10: 500 / 10 × 0.5 /
// 10 = 2.5, which rounds to 2.
int32_t LevelEnding::StepsPerRise(float maxZ, float minDz, float maxDz, int32_t maxMultipl) {
    const float q = maxZ / (minDz + maxDz) * 0.5f / static_cast<float>(maxMultipl);
    const float r = RoundHalfEven(q);
    // The result must be at least 1 because the builder takes a remainder by it.
    if (!(r >= 1.0f)) return 1;  // also NaN
    // This bound is 2^31, the first float beyond the int32 range; casting it or anything larger
    // would be undefined.
    if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

int LevelEnding::ColorIndex(int32_t value, int32_t minMultipl, std::size_t count) {
    // A single entry would make the upper limit below negative, and clamp needs its limits in
    // order.
    if (count < 2) return 0;
    const int64_t last = static_cast<int64_t>(count) - 2;
    // With five colours and minMultipl 1, values 1 to 4 take entries 0 to 3 and a value of 6 stays
    // at 3. The 64-bit difference cannot overflow.
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} - minMultipl, 0, last));
}

void LevelEnding::OnEnable() { SpawnLevelEnding(); }

// Only the first problem found is reported. The builder depends on these checks: it dereferences
// the step template and takes the last colour without testing either again.
bool LevelEnding::Validate() {
    std::string problem;
    if (!(std::isfinite(minDz) && std::isfinite(maxDz) && 0.0f < minDz && minDz <= maxDz)) {
        problem = "the gaps must satisfy 0 < minDz <= maxDz (minDz = " + std::to_string(minDz) +
                  ", maxDz = " + std::to_string(maxDz) + "), or the run-out would never end";
    } else if (!std::isfinite(maxZ)) {
        problem = "maxZ must be a finite length (maxZ = " + std::to_string(maxZ) + ")";
    } else if (colors.empty()) {
        problem = "colors needs at least one entry (the last colours the final step)";
    } else if (!levelEndingMultipl) {
        problem = "levelEndingMultipl, the step template, is not set";
    }
    if (problem.empty()) return true;
    GetLog().Error(Describe(GetObject()) + ": " + problem + "; the run-out is not built");
    return false;
}

GameObject& LevelEnding::CopyStep() { return GetScene().Copy(levelEndingMultipl->GetObject(), &GetObject()); }

void LevelEnding::SetUpStep(GameObject& copy, glm::vec3 position, glm::vec3 scale, Color color, int32_t value) {
    // An inactive template gives an inactive copy: it is set up before its hooks run.
    Transform& t = copy.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    if (MeshRenderer* renderer = copy.GetComponentInChildren<MeshRenderer>(true)) {
        renderer->GetMaterial().SetColor(Material::kBaseColor, color);
    }
    if (LevelEndingMultipl* step = copy.GetComponent<LevelEndingMultipl>()) {
        step->multiPl = value;
        if (Text* label = step->text.Get()) label->SetText("x" + std::to_string(value));
    }
    copy.SetActive(true);
}

void LevelEnding::SpawnLevelEnding() {
    if (!Validate()) return;
    Random& rng = Rng();
    Scene& scene = GetScene();
    GameObject& self = GetObject();

    const int32_t p = StepsPerRise(maxZ, minDz, maxDz, maxMultipl);
    int32_t cap = 1;
    float z = kStartZ;
    int32_t k = 0;
    // Size lost per unit of value. With scales 7 and 4 and maxMultipl 10 it is 0.3, so a step of
    // value 5 gets factor 5.5 and, with the default weights, the scale (5.5, 0.1, 5.5).
    const float s = (maxScale - minScale) / static_cast<float>(maxMultipl);

    // A maxZ at or below the start leaves out the ordinary steps, and only the final step is
    // built.
    if (maxZ > kStartZ) {
        do {
            const float dz = rng.Float(minDz, maxDz);
            // k counts from zero, so with p = 2 the cap runs 1, 2, 2, 3, 3 over the first five
            // steps.
            if ((k + 1) % p == 0) ++cap;
            const float x = k % 2 == 0 ? rng.Float(-maxX, -minX) : rng.Float(minX, maxX);
            const float nextZ = z + dz;
            if (!(nextZ > z)) {
                // A gap below half a float step at z (tiny gaps, or a far maxZ) would never end it.
                GetLog().Error(Describe(self) + ": a gap of " + std::to_string(dz) + " no longer moves z = " +
                               std::to_string(z) + " toward maxZ = " + std::to_string(maxZ) +
                               " in single precision; the run-out stops there");
                break;
            }
            // The value is drawn after the copy: hooks of an active template may draw too.
            GameObject& step = CopyStep();
            const int32_t v = rng.Int(minMultipl, std::min(cap, maxMultipl));
            z = nextZ;
            SetUpStep(step, {x, 0.0f, z}, yScale + scaleVector * (maxScale - s * static_cast<float>(v)),
                      colors[static_cast<std::size_t>(ColorIndex(v, minMultipl, colors.size()))], v);

            // Drawn even when there is no diamond template, so the steps take the same draws with
            // or without diamonds.
            const float xd = rng.Float(-minX, minX);
            if (const GameObject* gem = diamond.Get()) {
                // The row starts halfway through the gap and stops 2 short of the step. For a step
                // at 30 after a gap of 10, diamonds lie at 25 and 27; a gap of 4 or less gets
                // none.
                for (float o = z - dz * 0.5f; o < z - kDiamondClearance; o += kDiamondSpacing) {
                    if (o + kDiamondSpacing == o) break;  // a step of 2 no longer moves o
                    GameObject& copy = scene.Copy(*gem, &self);
                    copy.GetTransform().SetLocalPosition({xd, 0.0f, o});
                }
            }
            ++k;
        } while (z < maxZ);
    }

    // Reached after an early stop as well, where z still holds the position of the last step
    // placed.
    GameObject& last = CopyStep();
    const float dz = rng.Float(minDz, maxDz);
    SetUpStep(last, {0.0f, 0.0f, z + dz}, yScale + scaleVector * kFinalScale, colors.back(), maxMultipl);
}

}  // namespace pindrow
