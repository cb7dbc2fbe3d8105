// StoreWriter: a snapshot handed over while a write is in flight waits, newer ones replace it,
// and Flush waits for both; the synchronous mode writes inside Submit. The writer is held at its
// hook so that what arrives during a write is seen, not guessed from timing.
#include "platform/storage/store_writer.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using testing::FileBytes;

// Holds the writer at its hook until released, and notes every revision it writes.
class Gate {
public:
    void Enter(uint64_t revision) {
        std::unique_lock<std::mutex> lock(mutex);
        written.push_back(revision);
        entered.notify_all();
        open.wait(lock, [this] { return released; });
    }
    void WaitForEntries(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        entered.wait(lock, [&] { return written.size() >= count; });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        open.notify_all();
    }
    std::vector<uint64_t> Written() {
        std::lock_guard<std::mutex> lock(mutex);
        return written;
    }

private:
    std::mutex mutex;
    std::condition_variable entered;
    std::condition_variable open;
    bool released = false;
    std::vector<uint64_t> written;
};

std::vector<uint8_t> Snapshot(uint8_t value) { return std::vector<uint8_t>(16, value); }

TEST(StoreWriter, SnapshotsArrivingDuringAWriteAreCoalescedIntoTheNewest) {
    testing::TempFolder folder;
    Gate gate;
    StoreWriter writer(folder / "store.bin", StoreWriter::Mode::Background, 64, [&](uint64_t r) { gate.Enter(r); });
    std::vector<uint8_t> bytes = Snapshot(1);
    writer.Submit(bytes, 1);
    gate.WaitForEntries(1);  // revision 1 is in flight, held at the hook
    for (uint8_t r = 2; r <= 5; ++r) {
        bytes = Snapshot(r);
        writer.Submit(bytes, r);  // returns at once although a write is in flight
    }
    StoreWriter::Progress progress;
    EXPECT_FALSE(writer.TakeProgress(progress)) << "nothing has finished yet";
    gate.Release();
    writer.Flush();

    EXPECT_EQ(gate.Written(), (std::vector<uint64_t>{1, 5}));
    ASSERT_TRUE(writer.TakeProgress(progress));
    EXPECT_EQ(progress.finished, 2u);
    EXPECT_EQ(progress.replaced, 2u);
    EXPECT_EQ(progress.savedRevision, 5u);
    EXPECT_TRUE(progress.lastStatus);
    EXPECT_EQ(FileBytes(folder / "store.bin"), Snapshot(5));
    EXPECT_EQ(FileBytes(folder / "store.bin.bak"), Snapshot(1));
    EXPECT_FALSE(writer.TakeProgress(progress)) << "no new write finished";
}

TEST(StoreWriter, DestructionWaitsForTheWriteInFlightAndTheOneWaiting) {
    testing::TempFolder folder;
    Gate gate;
    {
        StoreWriter writer(folder / "store.bin", StoreWriter::Mode::Background, 64, [&](uint64_t r) { gate.Enter(r); });
        std::vector<uint8_t> bytes = Snapshot(1);
        writer.Submit(bytes, 1);
        gate.WaitForEntries(1);
        bytes = Snapshot(2);
        writer.Submit(bytes, 2);
        gate.Release();
    }
    EXPECT_EQ(gate.Written(), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(FileBytes(folder / "store.bin"), Snapshot(2));
}

TEST(StoreWriter, SynchronousModeWritesBeforeSubmitReturnsAndReportsTheFirstFailureOnce) {
    testing::TempFolder folder;
    StoreWriter writer(folder / "store.bin", StoreWriter::Mode::Synchronous, 64);
    std::vector<uint8_t> bytes = Snapshot(7);
    writer.Submit(bytes, 1);
    EXPECT_EQ(FileBytes(folder / "store.bin"), Snapshot(7));

    std::filesystem::create_directory(folder / "store.bin.tmp");  // unlink cannot clear a folder
    StoreWriter::Progress progress;
    for (uint8_t r = 2; r <= 3; ++r) {
        bytes = Snapshot(r);
        writer.Submit(bytes, r);
    }
    ASSERT_TRUE(writer.TakeProgress(progress));
    EXPECT_EQ(progress.finished, 3u);
    EXPECT_EQ(progress.savedRevision, 1u);
    EXPECT_FALSE(progress.lastStatus);
    ASSERT_TRUE(progress.failureToReport);
    EXPECT_STREQ(progress.failureOnDisk, "the previous file is kept");
    progress.failureToReport = false;
    bytes = Snapshot(4);
    writer.Submit(bytes, 4);
    ASSERT_TRUE(writer.TakeProgress(progress));
    EXPECT_FALSE(progress.failureToReport) << "a run of failures is reported once";
    EXPECT_EQ(FileBytes(folder / "store.bin"), Snapshot(7));
}

}  // namespace
}  // namespace pindrow
