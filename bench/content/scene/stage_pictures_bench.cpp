// Painting the stage pictures, as the scene does once at start: each kind alone, and the four of
// them put into a texture store (what building the win page costs).
#include <benchmark/benchmark.h>

#include "content/scene/scene_style.h"
#include "content/scene/stage_pictures.h"
#include "platform/core/log.h"
#include "platform/render/texture_store.h"

namespace pindrow {
namespace {

void PaintOne(benchmark::State& state) {
    const SceneStyle style;
    const auto kind = StagePictures::kKinds[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(StagePictures::Paint(kind, style));
}
BENCHMARK(PaintOne)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BuildAllFour(benchmark::State& state) {
    const SceneStyle style;
    Log log;
    for (auto _ : state) {
        TextureStore store;
        benchmark::DoNotOptimize(StagePictures::Build(store, style, StagePictures::kKinds, log));
    }
}
BENCHMARK(BuildAllFour)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
