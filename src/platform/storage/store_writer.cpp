// StoreWriter: one writer thread, one waiting slot. The file work runs outside the lock, so that
// Submit only ever waits for the few instructions that swap a buffer.
#include "platform/storage/store_writer.h"

namespace pindrow {

// Snapshots travel by buffer swaps: Submit swaps the caller's bytes into `waiting`, Run swaps
// those into `inFlight` and releases the lock, and Write replaces the file and records the result
// in `progress`, which TakeProgress copies out. One mutex guards the slot, the flags and the
// progress. `wake` signals the thread and `finished` signals Flush. In synchronous mode no thread
// starts and Submit calls Write itself.
StoreWriter::StoreWriter(std::filesystem::path file, Mode mode, size_t reservedBytes, WriteHook beforeWrite)
    : file(std::move(file), reservedBytes), mode(mode), beforeWrite(std::move(beforeWrite)) {
    waiting.reserve(reservedBytes);
    inFlight.reserve(reservedBytes);
    // Started last, once the buffers are reserved, because Run may use them at once.
    if (mode == Mode::Background) thread = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void StoreWriter::Submit(std::vector<uint8_t>& snapshot, uint64_t revision) {
    if (mode == Mode::Synchronous) {
        Write(snapshot, revision);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // If revision 6 arrives while 5 still waits, the caller gets 5's buffer back and 5 is
        // never written.
        waiting.swap(snapshot);
        waitingRevision = revision;
        hasWaiting = true;
    }
    wake.notify_one();
}

void StoreWriter::Flush() {
    if (mode == Mode::Synchronous) return;
    std::unique_lock<std::mutex> lock(mutex);
    // Run clears `hasWaiting` before the file work begins, so `writing` must be tested too.
    finished.wait(lock, [this] { return !hasWaiting && !writing; });
}

bool StoreWriter::TakeProgress(Progress& into) {
    std::lock_guard<std::mutex> lock(mutex);
    if (progress.finished == into.finished) return false;
    into.finished = progress.finished;
    into.replaced = progress.replaced;
    into.lastRevision = progress.lastRevision;
    into.lastStatus = progress.lastStatus;
    into.savedRevision = progress.savedRevision;
    if (progress.failureToReport) {
        into.failureToReport = true;
        into.failure = progress.failure;
        into.failureOnDisk = progress.failureOnDisk;
        progress.failureToReport = false;
    }
    return true;
}

void StoreWriter::Write(std::vector<uint8_t>& bytes, uint64_t revision) {
    if (beforeWrite) beforeWrite(revision);
    const StoreFile::Outcome outcome = file.Replace(bytes);
    std::lock_guard<std::mutex> lock(mutex);
    ++progress.finished;
    if (outcome.replaced) ++progress.replaced;
    progress.lastRevision = revision;
    progress.lastStatus = outcome.status;
    // A replaced file whose folder sync failed counts in `replaced` but leaves `savedRevision`
    // alone.
    if (outcome.status) {
        progress.savedRevision = revision;
        failing = false;
        return;
    }
    if (!failing) {
        progress.failureToReport = true;
        progress.failure = outcome.status;
        progress.failureOnDisk = outcome.onDisk;
    }
    failing = true;
}

void StoreWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return hasWaiting || stopping; });
        // Testing the slot rather than `stopping` lets a snapshot submitted just before
        // destruction still be written.
        if (!hasWaiting) return;  // stopping, and nothing left to write
        inFlight.swap(waiting);
        const uint64_t revision = waitingRevision;
        hasWaiting = false;
        // Set under the same lock that cleared `hasWaiting`, so Flush cannot see both false in
        // between.
        writing = true;
        lock.unlock();
        Write(inFlight, revision);
        lock.lock();
        writing = false;
        finished.notify_all();
    }
}

}  // namespace pindrow
