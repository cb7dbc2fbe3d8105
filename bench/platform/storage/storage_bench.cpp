// Save-file decode and encode, and one preferences save with its fsyncs (the cost paid at the
// end of a frame that changed a value). The save benchmark writes under $TMPDIR (or /tmp).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "platform/storage/preferences.h"

namespace pindrow {
namespace {

SaveRecord Sample() {
    SaveRecord record;
    record.level = 42;
    record.highscore = 123456;
    record.coins = 789;
    record.maxSpeed = 7.5f;
    return record;
}

void BM_DecodeSaveFile(benchmark::State& state) {
    const std::vector<uint8_t> bytes = WriteSaveFile(Sample());
    for (auto _ : state) {
        SaveFileContents contents = ReadSaveFile(bytes);
        benchmark::DoNotOptimize(contents);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSaveFile);

void BM_EncodeSaveFile(benchmark::State& state) {
    const SaveRecord record = Sample();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = WriteSaveFile(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeSaveFile);

// One changed value, then Save: stage + fsync, backup link, rename, folder fsync.
void BM_PreferencesSaveWithFsync(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pindrow-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        Preferences prefs(folder / "preferences.bin");
        for (const char* key : {"level", "highscore", "coins", "tutorialPlayed", "amountOfShots"}) prefs.Set(key, 1);
        int32_t value = 0;
        for (auto _ : state) {
            prefs.Set("coins", ++value);
            if (!prefs.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesSaveWithFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace pindrow
