// StoreWriter: does a StoreFile's writes off the caller's thread. The caller hands it an encoded
// snapshot and goes on; one writer thread replaces the file with it. A snapshot handed in while
// another is being written waits, and a newer one replaces it (only the latest state matters),
// so at most one write is in flight and one waits. Flush waits for both. In synchronous mode
// (builds without threads, such as the web build) Submit writes before it returns.
// Leans on StoreFile for the file work, std::thread for the writer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/storage/io_status.h"
#include "platform/storage/store_file.h"

namespace pindrow {

class StoreWriter {
public:
    enum class Mode {
        Background,  // a writer thread does the file work
        Synchronous  // Submit does it on the calling thread
    };

    // What the caller learns of finished writes.
    struct Progress {
        uint64_t finished = 0;        // writes finished so far (replaced or failed)
        uint64_t replaced = 0;        // writes that replaced the file
        uint64_t lastRevision = 0;    // revision of the last finished write
        IoStatus lastStatus;          // its outcome
        uint64_t savedRevision = 0;   // revision of the last fully successful write
        // The first failure after a success (or since the start), with what is true on disk,
        // until the caller takes it: warned once per run of failures.
        bool failureToReport = false;
        IoStatus failure;
        const char* failureOnDisk = "";
    };

    // Called on the writing thread just before each write, with its revision (tests hold the
    // writer there to see what arrives meanwhile).
    using WriteHook = std::function<void(uint64_t revision)>;

    // Writes into `file` (owned); `reservedBytes`: room of each snapshot buffer.
    StoreWriter(std::filesystem::path file, Mode mode, size_t reservedBytes, WriteHook beforeWrite = {});
    // Waits for the write in flight and the one waiting, then stops the writer thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Before the first Submit: the file on disk holds exactly `bytes`.
    void KnowGood(std::span<const uint8_t> bytes) { file.KnowGood(bytes); }

    // Hands `snapshot`, the encoded state at `revision`, to the writer and returns at once
    // (synchronous mode: once written). `snapshot` is swapped with a spare buffer, which the
    // caller gets back with its capacity. A snapshot still waiting is dropped for this newer one.
    void Submit(std::vector<uint8_t>& snapshot, uint64_t revision);
    // Waits until no write is in flight or waiting. Frames never call it: suspend and exit do.
    void Flush();
    // Brings `into` up to date when writes finished since it was last brought up to date
    // (true then), taking the failure to report, if any. Copies no text otherwise, so that a
    // caller may ask every frame without allocating.
    bool TakeProgress(Progress& into);

    Mode GetMode() const { return mode; }
    const std::filesystem::path& FilePath() const { return file.FilePath(); }
    const std::filesystem::path& BackupPath() const { return file.BackupPath(); }

private:
    // Writes `bytes` and records the outcome; the caller holds no lock.
    void Write(std::vector<uint8_t>& bytes, uint64_t revision);
    void Run();

    StoreFile file;
    const Mode mode;
    WriteHook beforeWrite;
    std::mutex mutex;
    std::condition_variable wake;      // a snapshot is waiting, or the writer must stop
    std::condition_variable finished;  // a write finished
    // Guarded by `mutex`.
    std::vector<uint8_t> waiting;
    uint64_t waitingRevision = 0;
    bool hasWaiting = false;
    bool writing = false;
    bool stopping = false;
    Progress progress;
    bool failing = false;
    // Only the writer touches it.
    std::vector<uint8_t> inFlight;
    std::thread thread;
};

}  // namespace pindrow
