// Preferences: round trip, fallback to the last good copy, I/O failures that leave the file
// alone, and crash safety under SIGKILL at random points of repeated saves.
#include "platform/storage/preferences.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder / "preferences.bin"; }
    Preferences Open() {
        return Preferences(File(), [this](std::string_view line) { warnings.emplace_back(line); });
    }
    // Saves a store holding "a" = a, then one holding "a" = b: the file holds b, the backup a.
    void SaveTwoStates(int32_t a, int32_t b) {
        Preferences first = Open();
        first.Set("a", a);
        ASSERT_TRUE(first.Save());
        first.Set("a", b);
        ASSERT_TRUE(first.Save());
    }

    TempFolder folder;
    std::vector<std::string> warnings;
};

TEST_F(PreferencesTest, RoundTripsValuesAcrossReopen) {
    {
        Preferences prefs = Open();
        EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::Fresh);
        EXPECT_FALSE(prefs.Has("level"));
        EXPECT_EQ(prefs.Get("level", 7), 7);
        prefs.Set("level", 3);
        prefs.Set("coins", INT32_MIN);
        prefs.Set("highscore", INT32_MAX);
        prefs.Set("gone", 1);
        prefs.Set("schlüssel", -1);
        prefs.Delete("gone");
        prefs.Delete("never-there");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
        EXPECT_EQ(prefs.WriteCount(), 1u);
        // Nothing changed: no write; setting an equal value is no change either.
        prefs.Set("level", 3);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(prefs.WriteCount(), 1u);
    }
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::File);
    EXPECT_EQ(prefs.Count(), 4u);
    EXPECT_EQ(prefs.Get("level", 0), 3);
    EXPECT_EQ(prefs.Get("coins", 0), INT32_MIN);
    EXPECT_EQ(prefs.Get("highscore", 0), INT32_MAX);
    EXPECT_EQ(prefs.Get("schlüssel", 0), -1);
    EXPECT_FALSE(prefs.Has("gone"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesTest, KeysThatComeAndGoKeepTheirOwnNamesAndValues) {
    // More new keys than the store keeps entries ready for, some removed and others set in
    // their place: each key read back holds its own value, in memory and after reopening.
    const std::string longKey(Preferences::kMaxKeyLength, 'k');
    std::map<std::string, int32_t> expected;
    {
        Preferences prefs = Open();
        for (int i = 0; i < 3 * static_cast<int>(Preferences::kSpareEntries); ++i) {
            const std::string key = "key" + std::to_string(i);
            prefs.Set(key, i * 10);
            expected[key] = i * 10;
        }
        for (int i = 0; i < 3 * static_cast<int>(Preferences::kSpareEntries); i += 2) {
            const std::string key = "key" + std::to_string(i);
            prefs.Delete(key);
            expected.erase(key);
        }
        prefs.Set(longKey, -7);
        expected[longKey] = -7;
        for (int i = 0; i < 5; ++i) {
            const std::string key = "again" + std::to_string(i);
            prefs.Set(key, 100 + i);
            expected[key] = 100 + i;
        }
        EXPECT_EQ(prefs.Count(), expected.size());
        for (const auto& [key, value] : expected) EXPECT_EQ(prefs.Get(key, INT32_MIN), value) << key;
        EXPECT_FALSE(prefs.Has("key0"));
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Open();
    EXPECT_EQ(prefs.Count(), expected.size());
    for (const auto& [key, value] : expected) EXPECT_EQ(prefs.Get(key, INT32_MIN), value) << key;
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesTest, RefusesEmptyAndOverlongKeys) {
    Preferences prefs = Open();
    EXPECT_FALSE(prefs.Set("", 1));
    EXPECT_FALSE(prefs.Set(std::string(Preferences::kMaxKeyLength + 1, 'k'), 1));
    EXPECT_TRUE(prefs.Set(std::string(Preferences::kMaxKeyLength, 'k'), 1));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(prefs.Count(), 1u);
}

struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;  // changes the bytes of the newest file
    bool removeFile;
};

class PreferencesDamageTest : public PreferencesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferencesDamageTest, FallsBackToTheLastGoodCopyWithAWarning) {
    SaveTwoStates(1, 2);
    const std::vector<uint8_t> backupBefore = FileBytes(folder / "preferences.bin.bak");
    if (GetParam().removeFile) {
        std::filesystem::remove(File());
    } else {
        std::vector<uint8_t> bytes = FileBytes(File());
        GetParam().apply(bytes);
        WriteBytes(File(), bytes);
    }

    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::Backup);
    EXPECT_EQ(prefs.Get("a", 0), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("last good copy"), std::string::npos) << warnings[0];

    // The recovered values are written back over the bad file; the backup stays the good copy
    // (the damaged file never becomes the backup).
    prefs.SaveNewChanges();
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Open().Get("a", 0), 1);
    EXPECT_EQ(FileBytes(folder / "preferences.bin.bak"), backupBefore);
    prefs.Set("a", 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Open().Get("a", 0), 5);
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PreferencesDamageTest,
    ::testing::Values(Damage{"FlippedBit", [](auto& b) { b[b.size() / 2] ^= 0x10; }, false},
                      Damage{"Empty", [](auto& b) { b.clear(); }, false},
                      Damage{"Truncated", [](auto& b) { b.resize(b.size() > 3 ? b.size() - 3 : 0); }, false},
                      Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }, false},
                      Damage{"NewerVersion", [](auto& b) { b[4] = 2; }, false},
                      Damage{"TrailingBytes", [](auto& b) { b.push_back(0); }, false},
                      Damage{"Missing", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, BothCopiesDamagedStartsEmptyWithAWarning) {
    SaveTwoStates(1, 2);
    WriteBytes(File(), {1, 2, 3});
    WriteBytes(folder / "preferences.bin.bak", {});
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::LostAfterDamage);
    EXPECT_EQ(prefs.Count(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("starting with empty preferences"), std::string::npos) << warnings[0];
}

// Something in the way that the store cannot read: it is kept as it is, the store plays on with
// the backup's values when it can read them, and it never saves, saying so once.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        std::function<void()> block;  // turns the two saved states into the unreadable store
        const char* reason;
        int32_t value;                // what the store plays on with ("a"; 0: empty)
        bool rootReadsIt;             // root reads through mode 000
    };
    const std::filesystem::path backup = folder / "preferences.bin.bak";
    const std::vector<Case> cases = {
        {"a folder in the file's place",
         [&] {
             std::filesystem::remove(File());
             std::filesystem::create_directories(File() / "inside");
         },
         "cannot be read (Is a directory)", 1, false},
        {"a file without read permission", [&] { std::filesystem::permissions(File(), std::filesystem::perms::none); },
         "cannot be read (Permission denied)", 1, true},
        {"a damaged file and a folder in the backup's place",
         [&] {
             std::filesystem::resize_file(File(), 3);
             std::filesystem::remove(backup);
             std::filesystem::create_directory(backup);
         },
         "cannot be read (Is a directory)", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootReadsIt && ::geteuid() == 0) continue;
        for (const char* name : {"preferences.bin", "preferences.bin.bak"}) {
            std::error_code ignored;
            std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ignored);
            std::filesystem::remove_all(folder / name);
        }
        warnings.clear();
        SaveTwoStates(1, 2);
        c.block();
        const auto listing = [&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
                names.push_back(entry.path().string() + (entry.is_regular_file() ? ":" + std::to_string(entry.file_size()) : ""));
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = listing();

        Preferences prefs = Open();
        EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::Unreadable);
        EXPECT_TRUE(prefs.IsReadOnly());
        EXPECT_EQ(prefs.Get("a", 0), c.value);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("nothing is saved in this run"), std::string::npos) << warnings[0];

        prefs.Set("a", 9);
        prefs.SaveNewChanges();
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(prefs.Flush() && prefs.WriteCount() > 0);
        EXPECT_EQ(prefs.WriteCount(), 0u);
        EXPECT_EQ(warnings.size(), 1u) << "said more than once";
        EXPECT_EQ(listing(), before) << "a file of the store was touched";
    }
    std::error_code ignored;
    std::filesystem::permissions(File(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
}

// A FIFO, where the file or its backup should be, is opened without waiting for a writer and
// counts as damage: the store plays on from the backup and its next save puts a file there. A
// FIFO left at the staging name is cleared away.
TEST_F(PreferencesTest, AFifoInTheStoresPlaceIsDamageNotAHang) {
    SaveTwoStates(1, 2);
    std::filesystem::remove(File());
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "preferences.bin.tmp").c_str(), 0600), 0);
    {
        Preferences prefs = Open();
        EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::Backup);
        EXPECT_EQ(prefs.Get("a", 0), 1);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("is damaged (not a regular file: a FIFO)"), std::string::npos) << warnings[0];
        prefs.Set("a", 3);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
    EXPECT_EQ(Open().Get("a", 0), 3);

    std::filesystem::remove(File());
    std::filesystem::remove(folder / "preferences.bin.bak");
    ASSERT_EQ(::mkfifo((folder / "preferences.bin.bak").c_str(), 0600), 0);
    warnings.clear();
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::LostAfterDamage);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("a FIFO"), std::string::npos) << warnings[0];
}

// Failing I/O: the save reports a status, warns once per run of failures, and leaves the file on
// disk exactly as it was.
TEST_F(PreferencesTest, WriteFailureLeavesTheOldFileAndWarnsOnce) {
    SaveTwoStates(1, 2);
    const std::vector<uint8_t> before = FileBytes(File());
    Preferences prefs = Open();

    // The staging file cannot be created while a folder sits at its path.
    std::filesystem::create_directory(folder / "preferences.bin.tmp");
    prefs.Set("a", 3);
    IoStatus first = prefs.Save();
    EXPECT_FALSE(first);
    EXPECT_NE(first.message.find("preferences.bin.tmp"), std::string::npos) << first.message;
    EXPECT_NE(warnings.at(0).find("the previous file is kept"), std::string::npos) << warnings[0];
    prefs.Set("a", 4);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    // No new change since the failed attempt: the end of a frame does not retry it, an explicit
    // Save does.
    std::filesystem::remove(folder / "preferences.bin.tmp");
    prefs.SaveNewChanges();
    ASSERT_FALSE(prefs.Flush());
    EXPECT_EQ(FileBytes(File()), before);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Open().Get("a", 0), 4);
    EXPECT_EQ(warnings.size(), 1u);
}

// Saves `prefs` under a file size limit of 64 bytes, which plays a full disk: the write fails
// part way (EFBIG).
IoStatus SaveOnAFullDisk(Preferences& prefs) {
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    IoStatus status = prefs.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    return status;
}

TEST_F(PreferencesTest, FullDiskLeavesTheOldFile) {
    SaveTwoStates(1, 2);
    const std::vector<uint8_t> before = FileBytes(File());
    const std::vector<uint8_t> backupBefore = FileBytes(folder / "preferences.bin.bak");
    Preferences prefs = Open();
    for (int i = 0; i < 50; ++i) prefs.Set("key" + std::to_string(i), i);

    IoStatus status = SaveOnAFullDisk(prefs);

    EXPECT_FALSE(status);
    EXPECT_EQ(status.code, EFBIG);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the previous file is kept"), std::string::npos) << warnings[0];
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_EQ(FileBytes(folder / "preferences.bin.bak"), backupBefore);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.bin.tmp"));
}

TEST_F(PreferencesTest, FullDiskBeforeTheFirstSaveSaysThatNoFileExists) {
    Preferences prefs = Open();
    for (int i = 0; i < 50; ++i) prefs.Set("key" + std::to_string(i), i);

    EXPECT_FALSE(SaveOnAFullDisk(prefs));

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find("previous file"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("no file has been written yet"), std::string::npos) << warnings[0];
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.bin.tmp"));
}

TEST_F(PreferencesTest, FolderThatIsAFileFailsLoudly) {
    WriteBytes(folder / "plain", {'x'});
    Preferences prefs(folder / "plain" / "preferences.bin", [this](std::string_view line) { warnings.emplace_back(line); });
    // No file can exist under a plain file: nothing to fall back to or to protect.
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::Fresh);
    prefs.Set("a", 1);
    IoStatus status = prefs.Save();
    EXPECT_FALSE(status);
    EXPECT_EQ(status.code, ENOTDIR);
    ASSERT_EQ(warnings.size(), 1u);  // the first failed save
    EXPECT_NE(warnings[0].find("no file has been written yet"), std::string::npos) << warnings[0];
    EXPECT_EQ(FileBytes(folder / "plain"), std::vector<uint8_t>{'x'});
}

// A child saves complete states (every key holds the same counter) over and over and is killed
// at random moments; each time the store must open, without warnings, on one complete state
// that is never older than the one seen before.
TEST_F(PreferencesTest, SurvivesSigkillAtAnyPoint) {
    constexpr int kKills = 220;
    constexpr int kKeys = 24;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("key-" + std::to_string(k) + std::string(40, 'x'));
    auto setAll = [&](Preferences& prefs, int32_t value) {
        prefs.Set("counter", value);
        for (const std::string& key : keys) prefs.Set(key, value);
    };
    {
        Preferences prefs = Open();
        setAll(prefs, 0);
        ASSERT_TRUE(prefs.Save());
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int32_t lastSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Synchronous: the file work itself, as a build without threads runs it (the
            // background writer has its own kill test below).
            Preferences prefs(File(), [](std::string_view) { ::_exit(3); }, Preferences::SaveMode::Synchronous);
            for (int32_t value = prefs.Get("counter", 0) + 1;; ++value) {
                setAll(prefs, value);
                if (!prefs.Save()) ::_exit(2);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with " << WEXITSTATUS(status);

        Preferences prefs = Open();
        ASSERT_TRUE(warnings.empty()) << "after kill " << kill << ": " << warnings[0];
        ASSERT_EQ(prefs.GetOrigin(), Preferences::Origin::File);
        const int32_t counter = prefs.Get("counter", -1);
        ASSERT_GE(counter, lastSeen) << "after kill " << kill;
        for (const std::string& key : keys) ASSERT_EQ(prefs.Get(key, -1), counter) << "after kill " << kill;
        ASSERT_EQ(prefs.Count(), keys.size() + 1);
        // The backup, when there is one, is an older complete state.
        if (std::filesystem::exists(folder / "preferences.bin.bak")) {
            std::map<std::string, int32_t, std::less<>> backup;
            std::string fault;
            ASSERT_TRUE(Preferences::Decode(FileBytes(folder / "preferences.bin.bak"), backup, fault)) << fault;
            ASSERT_LE(backup.at("counter"), counter);
            for (const std::string& key : keys) ASSERT_EQ(backup.at(key), backup.at("counter"));
        }
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0);
}

// The same with the background writer, as the game saves at the end of its frames: the child
// hands one complete state to the writer per step without waiting, and tells the parent through
// shared memory the newest state it handed over and the newest it has learnt is on disk. After
// each kill the store opens clean on one complete state between the two: a kill loses at most
// the save in flight (and the one waiting behind it), never mixes two.
TEST_F(PreferencesTest, SigkillDuringBackgroundSavesLosesAtMostTheSaveInFlight) {
    constexpr int kKills = 120;
    constexpr int kKeys = 24;
    struct Shared {
        std::atomic<int32_t> handedOver{0};
        std::atomic<int32_t> onDisk{0};
    };
    static_assert(std::atomic<int32_t>::is_always_lock_free);
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("key-" + std::to_string(k) + std::string(40, 'x'));
    auto setAll = [&](Preferences& prefs, int32_t value) {
        prefs.Set("counter", value);
        for (const std::string& key : keys) prefs.Set(key, value);
    };
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicros(500, 20000);
    int32_t lastSeen = 0;
    int32_t mostOnDisk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(File(), [](std::string_view) { ::_exit(3); }, Preferences::SaveMode::Background);
            uint32_t pause = static_cast<uint32_t>(::getpid());
            for (int32_t value = prefs.Get("counter", 0) + 1;; ++value) {
                setAll(prefs, value);
                shared->handedOver.store(value);
                prefs.SaveNewChanges();
                pause = pause * 1103515245u + 12345u;
                ::usleep((pause >> 16) % 1500);
                prefs.SaveNewChanges();  // nothing new: only learns what the writer finished
                if (!prefs.HasUnsavedChanges()) shared->onDisk.store(value);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with " << WEXITSTATUS(status);

        Preferences prefs = Open();
        ASSERT_TRUE(warnings.empty()) << "after kill " << kill << ": " << warnings[0];
        ASSERT_EQ(prefs.GetOrigin(), lastSeen == 0 && shared->onDisk.load() == 0 && !std::filesystem::exists(File())
                                         ? Preferences::Origin::Fresh
                                         : Preferences::Origin::File);
        const int32_t counter = prefs.Get("counter", 0);
        ASSERT_GE(counter, shared->onDisk.load()) << "after kill " << kill << ": a save known to be done was lost";
        ASSERT_LE(counter, shared->handedOver.load()) << "after kill " << kill;
        ASSERT_GE(counter, lastSeen) << "after kill " << kill;
        for (const std::string& key : keys) ASSERT_EQ(prefs.Get(key, 0), counter) << "after kill " << kill;
        mostOnDisk = std::max(mostOnDisk, shared->onDisk.load());
        lastSeen = counter;
    }
    ::munmap(memory, sizeof(Shared));
    EXPECT_GT(lastSeen, 0);
    EXPECT_GT(mostOnDisk, 0) << "no child ever learnt that a save was done";
}

}  // namespace
}  // namespace pindrow
