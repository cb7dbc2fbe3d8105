// DataFolder: where the folder is, how it is created, and the fixed file names inside it.
#include "platform/storage/data_folder.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using testing::TempFolder;

// Checks how the data folder is chosen, named and created. Resolve gets its environment as a
// function, so the table of lookups runs on maps instead of the machine's own variables. The path
// joins are compared as plain values without touching the disk, while the creation tests make real
// folders inside a TempFolder.
struct Lookup {
    const char* name;
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> explicitFolder;
    std::filesystem::path expected;
};

class DataFolderResolveTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(DataFolderResolveTest, PicksTheFolder) {
    const Lookup& lookup = GetParam();
    // A missing variable gives nullopt, which keeps it apart from one that is set but empty, as
    // the EmptyXdg case needs.
    auto environment = [&](const char* name) -> std::optional<std::string> {
        auto it = lookup.environment.find(name);
        if (it == lookup.environment.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(DataFolder::Resolve(lookup.explicitFolder, environment), lookup.expected);
}

// The order of preference is an explicit folder, then an absolute XDG_DATA_HOME, then HOME. An
// explicit folder is used without "pindrow" added, only normalised. The last argument turns each
// name into part of a test name, so names must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lookups, DataFolderResolveTest,
    ::testing::Values(
        Lookup{"Xdg", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, std::nullopt, "/x/data/pindrow"},
        Lookup{"Home", {{"HOME", "/home/u"}}, std::nullopt, "/home/u/.local/share/pindrow"},
        Lookup{"EmptyXdg", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, std::nullopt, "/home/u/.local/share/pindrow"},
        Lookup{"RelativeXdgIgnored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}, std::nullopt,
               "/home/u/.local/share/pindrow"},
        Lookup{"ExplicitWins", {{"XDG_DATA_HOME", "/x"}}, "/games/saves", "/games/saves"},
        Lookup{"ExplicitNormalised", {}, "/games/./saves/../saves2", "/games/saves2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, RelativeExplicitFolderBecomesAbsolute) {
    // The expected value is built from the current directory, so the test passes wherever it is
    // started.
    const std::filesystem::path resolved = DataFolder::Resolve(std::filesystem::path("rel/dir"));
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_EQ(resolved, (std::filesystem::current_path() / "rel/dir").lexically_normal());
}

TEST(DataFolder, SaveFileIsAPlainJoinInsideTheFolder) {
    EXPECT_EQ(DataFolder::SaveFilePath("/data/pindrow"), "/data/pindrow/Pindrow.save");
    EXPECT_EQ(DataFolder::SaveFilePath("/data/pindrow/"), "/data/pindrow/Pindrow.save");
    EXPECT_EQ(DataFolder::SaveFilePath("/data/pindrow").parent_path(), "/data/pindrow");
    EXPECT_EQ(DataFolder::PreferencesPath("/d"), "/d/preferences.bin");
    EXPECT_EQ(DataFolder::AnalyticsPath("/d"), "/d/analytics.jsonl");
}

TEST(DataFolder, CreatesMissingFoldersOwnerOnly) {
    TempFolder temp;
    const std::filesystem::path folder = temp / "a/b/pindrow";
    ASSERT_TRUE(DataFolder::Create(folder)) << DataFolder::Create(folder).message;
    // Parents made on the way must be as private as the last folder, so every level is checked.
    for (const auto& made : {temp / "a", temp / "a/b", folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(DataFolder::Create(folder)) << "creating it again";
}

TEST(DataFolder, FailsWhenAPartIsAFile) {
    TempFolder temp;
    testing::WriteBytes(temp / "file", {1});
    const IoStatus status = DataFolder::Create(temp / "file" / "pindrow");
    EXPECT_FALSE(status);
    // The code must keep the system's reason: a regular file stands where a folder is needed. An
    // empty path is refused as well.
    EXPECT_EQ(status.code, ENOTDIR);
    EXPECT_FALSE(DataFolder::Create({}));
}

}  // namespace
}  // namespace pindrow
