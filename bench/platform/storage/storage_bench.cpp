// Save-file decode and encode; one preferences save with its fsyncs, written on the calling
// thread (the synchronous mode, and the work the background writer does); and what the end of
// a frame that changed a value pays with the background writer: the hand-over only. The save
// benchmarks write under $TMPDIR (or /tmp).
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

// A fresh folder for a store, removed when the benchmark ends.
class BenchFolder {
public:
    BenchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/pindrow-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void FillStore(Preferences& prefs) {
    for (const char* key : {"level", "highscore", "coins", "tutorialPlayed", "amountOfShots"}) prefs.Set(key, 1);
}

// One changed value, then Save on the calling thread: stage + fsync, backup link, rename,
// folder fsync.
void BM_PreferencesSaveWithFsync(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    Preferences prefs(folder.path / "preferences.bin", {}, Preferences::SaveMode::Synchronous);
    FillStore(prefs);
    int32_t value = 0;
    for (auto _ : state) {
        prefs.Set("coins", ++value);
        if (!prefs.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_PreferencesSaveWithFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One changed value, then what a frame's end does: the values handed to the background writer,
// which coalesces what arrives while it writes. The writes are waited for after the timing.
void BM_PreferencesSaveNewChangesInBackground(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    Preferences prefs(folder.path / "preferences.bin", {}, Preferences::SaveMode::Background);
    FillStore(prefs);
    int32_t value = 0;
    for (auto _ : state) {
        prefs.Set("coins", ++value);
        prefs.SaveNewChanges();
    }
    // After the timed loop: not part of the figure.
    if (!prefs.Flush()) state.SkipWithError("save failed");
    state.counters["writes"] = static_cast<double>(prefs.WriteCount());
}
BENCHMARK(BM_PreferencesSaveNewChangesInBackground)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace pindrow
