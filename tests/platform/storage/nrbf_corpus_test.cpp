// Regression run of the save-file reader over the fuzzing seeds and every input that once
// crashed it: each must read or fail with NrbfError, nothing else.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

namespace pindrow {
namespace {

// Runs the reader over the files under the source tree, whose place is fixed at build time by
// PINDROW_SOURCE_DIR. Contents or an NrbfError are both fine; any other exception fails the test.
// What reads is also written and read back.
std::filesystem::path SourceDir() {
    return std::filesystem::path(PINDROW_SOURCE_DIR);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // A missing folder counts as empty, so there need not be any crash inputs; the seeds are
    // guarded by their own minimum count.
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    }
    return files;
}

TEST(NrbfCorpus, EveryCorpusAndCrashInputReadsOrFailsCleanly) {
    const std::filesystem::path fuzz = SourceDir() / "fuzz";
    std::vector<std::filesystem::path> files = FilesIn(fuzz / "corpus" / "nrbf");
    ASSERT_GE(files.size(), 5u) << "seed corpus missing under " << fuzz;
    for (const auto& crash : FilesIn(fuzz / "crashes" / "nrbf")) files.push_back(crash);

    int read = 0;
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = testing::FileBytes(file);
        try {
            const SaveFileContents contents = ReadSaveFile(bytes);
            ++read;
            if (contents.record) {
                EXPECT_EQ(ReadSaveFile(WriteSaveFile(*contents.record)).record, contents.record) << file;
            }
        } catch (const NrbfError& error) {
            // Equality is allowed: input that ends too early fails just past its last byte.
            EXPECT_LE(error.Offset(), bytes.size()) << file;
        }
    }
    // A reader that rejected everything would otherwise pass.
    EXPECT_GE(read, 2) << "the valid seeds no longer read";
}

TEST(NrbfCorpus, TheValidSeedIsThePlayerRecord) {
    const std::vector<uint8_t> bytes = testing::FileBytes(SourceDir() / "fuzz" / "corpus" / "nrbf" / "valid.save");
    const SaveFileContents contents = ReadSaveFile(bytes);
    ASSERT_TRUE(contents.record);
    // Stricter than the round trip above: the writer must reproduce the file byte for byte.
    EXPECT_EQ(bytes, WriteSaveFile(*contents.record));
}

}  // namespace
}  // namespace pindrow
