// SaveSystem: round trip, first-load creation, decoding failures and another class's root, all
// through the real codec and files; and the file read back by the pindrow-save tool.
#include "progress/save_system.h"

#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_writer.h"
#include "progress/player.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The folder must exist already, since an output stream does not
// create one.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveSystemTest : public testing::SceneTest {
protected:
    // SaveSystem is given only the folder and picks the file name itself, so this name has to
    // match the one it uses.
    std::filesystem::path SaveFile() const { return folder.path / "Pindrow.save"; }

    // A player whose every field differs from the fresh record's.
    Player& MakePlayer() {
        // The scene holds the player, and each call adds another one, so a test keeps the
        // reference if it needs the same player again.
        Player& p = scene.CreateObject("player").AddComponent<Player>();
        p.level = 17;
        p.highscore = 2400;
        p.coins = -5;
        // The floats include one that binary cannot hold exactly, a very small one and a very
        // large one, so a codec that rounded or clamped them would be noticed.
        p.maxEnergy = 0.1f;
        p.energyFillrate = 1.5e-7f;
        p.maxSpeed = -3.25f;
        p.acceleration = 1e30f;
        p.deceleration = 7.0f;
        p.vibration = false;
        p.tutorialPlayed = true;
        p.failCounter = 3;
        p.amountOfShots = 9;  // not part of the record
        return p;
    }

    testing::TempFolder folder;
};

TEST_F(SaveSystemTest, SaveThenLoadGivesThePlayersFieldsBack) {
    Player& player = MakePlayer();
    ASSERT_TRUE(SaveSystem::SavePlayer(player, folder.path));

    std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder.path);

    ASSERT_TRUE(loaded.has_value());
    // Both sides go through PlayerData, so a field it dropped would be missing from both and still
    // compare equal. The literal checks below close that gap for the fields they name.
    EXPECT_EQ(*loaded, PlayerData(&player));
    EXPECT_EQ(loaded->level, 17);
    EXPECT_EQ(loaded->coins, -5);
    EXPECT_EQ(loaded->energyFillrate, 1.5e-7f);
    EXPECT_FALSE(loaded->vibration);
    EXPECT_TRUE(loaded->tutorialPlayed);
    EXPECT_EQ(loaded->failCounter, 3);
}

TEST_F(SaveSystemTest, SaveReplacesAnOlderFileWhole) {
    // The old content is a long run of one byte value, so any of it left behind the new data would
    // break the comparison of the whole file.
    WriteBytes(SaveFile(), std::vector<uint8_t>(4096, 0xAB));
    Player& player = MakePlayer();
    ASSERT_TRUE(SaveSystem::SavePlayer(player, folder.path));
    EXPECT_EQ(ReadBytes(SaveFile()), WriteSaveFile(PlayerData(&player).ToRecord()));
    // A successful save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "Pindrow.save.tmp"));
}

TEST_F(SaveSystemTest, SaveCreatesAMissingDataFolder) {
    // Two levels are missing, so creating only the last folder would not be enough.
    const std::filesystem::path nested = folder.path / "a" / "b";
    ASSERT_TRUE(SaveSystem::SavePlayer(MakePlayer(), nested));
    EXPECT_TRUE(std::filesystem::exists(nested / "Pindrow.save"));
}

TEST_F(SaveSystemTest, SaveThatCannotWriteSaysSo) {
    // A plain file stands where the data folder should be. Nothing can be created beneath it,
    // whatever rights the test runs with, and the failure comes back in the status instead of as
    // an exception.
    WriteBytes(folder.path / "not-a-folder", {1});
    IoStatus status = SaveSystem::SavePlayer(MakePlayer(), folder.path / "not-a-folder");
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.message.empty());
}

TEST_F(SaveSystemTest, FirstLoadCreatesTheFileWithAFreshRecord) {
    ASSERT_FALSE(std::filesystem::exists(SaveFile()));

    // A missing file is no error: the load writes a fresh record and returns that same record.
    std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder.path);

    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, PlayerData(nullptr));
    EXPECT_EQ(loaded->level, 1);
    EXPECT_EQ(loaded->coins, 0);
    EXPECT_EQ(loaded->highscore, 0);
    EXPECT_TRUE(loaded->vibration);
    EXPECT_FALSE(loaded->tutorialPlayed);
    // The file must match the encoding of a fresh record byte for byte, so the load has really
    // saved what it returned.
    EXPECT_EQ(ReadBytes(SaveFile()), WriteSaveFile(PlayerData(nullptr).ToRecord()));
    // Loading leaves an existing file alone.
    EXPECT_EQ(SaveSystem::LoadPlayer(folder.path), PlayerData(nullptr));
}

TEST_F(SaveSystemTest, RootOfAnotherClassLoadsAsEmpty) {
    // Starting from a valid file keeps everything but the class name decodable, so the name alone
    // decides the result.
    std::vector<uint8_t> bytes = WriteSaveFile(SaveRecord{});
    const std::string name = "PlayerData";
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    // This has to be fatal, because the next line writes through the iterator and the end is not a
    // valid place to write.
    ASSERT_NE(at, bytes.end());
    // Replacing the last of the ten letters keeps the name's length, so the length stored with the
    // string still fits and the rest of the stream still lines up.
    at[name.size() - 1] = 'X';  // "PlayerDatX": same shape, another class
    WriteBytes(SaveFile(), bytes);

    // A file that decodes but holds another class gives nullopt, whereas one that cannot be
    // decoded throws.
    EXPECT_EQ(SaveSystem::LoadPlayer(folder.path), std::nullopt);
}

TEST_F(SaveSystemTest, UndecodableFilesFailWithTheCodecsError) {
    const std::vector<uint8_t> good = WriteSaveFile(SaveRecord{});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The sizes go from no bytes to one byte over the limit. The truncated case lacks only its
    // last byte, so a decoder that stopped once it had the fields would wrongly accept it.
    const Case cases[] = {
        {"empty file", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated before the message end", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"longer than any save file", std::vector<uint8_t>(SaveSystem::kMaxSaveFileBytes + 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(SaveFile(), c.bytes);
        EXPECT_THROW(SaveSystem::LoadPlayer(folder.path), NrbfError);
        // The damaged file is left for inspection, not replaced by a fresh one.
        EXPECT_EQ(ReadBytes(SaveFile()), c.bytes);
    }
}

// What cannot be read as a file fails at once with a file-system error that says what is there
// (a FIFO is not waited on), and is left in place.
TEST_F(SaveSystemTest, UnreadableSaveFileFailsWithAFileSystemError) {
    struct Case {
        const char* name;
        // These cases need something other than a regular file at the path, so each carries a
        // function that creates it in place of bytes.
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(SaveFile()); }, "Is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0); }, "not a regular file (a FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder from the round before would make creating the FIFO fail. On the first round
        // there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(SaveFile());
        c.make();
        // The message has to be checked too, so the exception is caught by hand. One of another
        // type leaves the test body and fails the test.
        try {
            SaveSystem::LoadPlayer(folder.path);
            ADD_FAILURE() << "loaded";
        } catch (const std::filesystem::filesystem_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        EXPECT_TRUE(std::filesystem::exists(SaveFile()));
        // Still not a regular file, so no fresh save has taken its place. Both checks only ask for
        // the file's status and do not open the FIFO, which could block.
        EXPECT_FALSE(std::filesystem::is_regular_file(SaveFile()));
    }
}

// Runs `pindrow-save show FILE` and returns its exit status and standard output.
std::pair<int, std::string> RunShow(const std::filesystem::path& tool, const std::filesystem::path& file) {
    // The quotes keep a path with spaces in one piece for the shell. Error output joins standard
    // output, so a failed run shows its message in the assertion.
    std::string command = "'" + tool.string() + "' show '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The loop has read to the end of the output before this waits for the tool, so the tool
    // cannot hang on a full pipe. The result is a wait status that must be decoded: an exit code
    // of 2 comes back as 2, and an end by signal as -1.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_F(SaveSystemTest, SavedFileReadsBackFieldByFieldThroughTheSaveTool) {
#ifndef PINDROW_SAVE_TOOL
    // Without the macro the test still compiles and reports itself as skipped, so the gap stays
    // visible in the results.
    GTEST_SKIP() << "the pindrow-save tool is not part of this build";
#else
    const std::filesystem::path tool = PINDROW_SAVE_TOOL;
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    Player& player = MakePlayer();
    ASSERT_TRUE(SaveSystem::SavePlayer(player, folder.path));

    auto [status, out] = RunShow(tool, SaveFile());

    ASSERT_EQ(status, 0) << out;
    // Error output is mixed in, so any stray message from the tool makes the parse throw and fails
    // the test.
    const nlohmann::json shown = nlohmann::json::parse(out);
    // Eleven members are the whole record. The player's amountOfShots is not among them.
    EXPECT_EQ(shown.size(), 11u) << out;
    EXPECT_EQ(shown.at("level").get<int32_t>(), 17);
    EXPECT_EQ(shown.at("highscore").get<int32_t>(), 2400);
    EXPECT_EQ(shown.at("coins").get<int32_t>(), -5);
    // The number is read as a double and narrowed to float, so exact equality holds only if the
    // tool prints enough digits.
    EXPECT_EQ(shown.at("maxEnergy").get<float>(), 0.1f);
    EXPECT_EQ(shown.at("energyFillrate").get<float>(), 1.5e-7f);
    EXPECT_EQ(shown.at("maxSpeed").get<float>(), -3.25f);
    EXPECT_EQ(shown.at("acceleration").get<float>(), 1e30f);
    EXPECT_EQ(shown.at("deceleration").get<float>(), 7.0f);
    EXPECT_EQ(shown.at("vibration").get<bool>(), false);
    EXPECT_EQ(shown.at("tutorialPlayed").get<bool>(), true);
    EXPECT_EQ(shown.at("failCounter").get<int32_t>(), 3);
#endif
}

}  // namespace
}  // namespace pindrow
