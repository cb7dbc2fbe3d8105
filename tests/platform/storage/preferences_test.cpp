// Preferences: round trip, fallback to the last good copy, I/O failures that leave the file
// alone, and crash safety under SIGKILL at random points of repeated saves.
#include "platform/storage/preferences.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <map>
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
    ASSERT_TRUE(prefs.SaveNewChanges());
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
    prefs.Set("a", 4);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.SaveNewChanges());  // no new change since the failed attempt: not retried
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    std::filesystem::remove(folder / "preferences.bin.tmp");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Open().Get("a", 0), 4);
    EXPECT_EQ(warnings.size(), 1u);
}

// A full disk, played by a file size limit: the write fails part way (EFBIG).
TEST_F(PreferencesTest, FullDiskLeavesTheOldFile) {
    SaveTwoStates(1, 2);
    const std::vector<uint8_t> before = FileBytes(File());
    const std::vector<uint8_t> backupBefore = FileBytes(folder / "preferences.bin.bak");
    Preferences prefs = Open();
    for (int i = 0; i < 50; ++i) prefs.Set("key" + std::to_string(i), i);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    IoStatus status = prefs.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(status);
    EXPECT_EQ(status.code, EFBIG);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_EQ(FileBytes(folder / "preferences.bin.bak"), backupBefore);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.bin.tmp"));
}

TEST_F(PreferencesTest, FolderThatIsAFileFailsLoudly) {
    WriteBytes(folder / "plain", {'x'});
    Preferences prefs(folder / "plain" / "preferences.bin", [this](std::string_view line) { warnings.emplace_back(line); });
    EXPECT_EQ(prefs.GetOrigin(), Preferences::Origin::LostAfterDamage);
    prefs.Set("a", 1);
    IoStatus status = prefs.Save();
    EXPECT_FALSE(status);
    EXPECT_EQ(status.code, ENOTDIR);
    EXPECT_EQ(warnings.size(), 2u);  // the load and the first failed save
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
            Preferences prefs(File(), [](std::string_view) { ::_exit(3); });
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

}  // namespace
}  // namespace pindrow
