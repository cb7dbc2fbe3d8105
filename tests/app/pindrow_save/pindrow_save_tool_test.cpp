// pindrow-save as a user runs it: each case starts the real executable and checks its exit
// status, stdout and stderr.
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "platform/storage/preferences.h"

namespace pindrow {
namespace {

// Runs the pindrow-save executable through the shell and checks what a user would see: exit
// status, both output streams and the files left on disk. The fixture gives each test its own
// temporary folder, which holds the save files, serves as the game's data folder and receives the
// captured output. Tool() builds the command line, waits for it to finish and returns a ToolRun
// with copies of the output. Some tests also link the storage code directly, either to produce
// expected or deliberately damaged bytes or to open a store the tool has written.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PindrowSaveTool : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for every test, so tests never see each other's files
    // and can reuse names such as preferences.bin.
    PindrowSaveTool() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pindrow-save-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // buffer rather than the string's constant data.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        folder = ::mkdtemp(buffer.data());
    }
    // Removes everything the test left behind, including the directory and the FIFO that some
    // tests put where a file belongs.
    ~PindrowSaveTool() override { std::filesystem::remove_all(folder); }

    // Runs the tool with `arguments` (already shell-quoted where needed).
    ToolRun Tool(const std::string& arguments) const {
        // The executable and redirection paths are quoted here, but the arguments go in as they
        // are so that one string can carry several options. Each run overwrites the same two
        // capture files.
        const std::string command = std::string("'") + PINDROW_SAVE_TOOL + "' " + arguments + " >'" +
                                    (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
        // system() returns a wait status, not the exit code, so it has to be unpacked. A command
        // that did not exit normally becomes -1, which cannot match an expected 0 or 1.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(folder / "out"), ReadText(folder / "err")};
    }
    // The result carries shell quotes, so it belongs only in an argument string. Filesystem calls
    // in the tests use folder / name instead.
    std::string File(const std::string& name) const { return "'" + (folder / name).string() + "'"; }

    std::filesystem::path folder;
};

TEST_F(PindrowSaveTool, WriteThenShowRoundTrips) {
    // The values probe number handling: negative coins are accepted here, 0.1 must print back as
    // 0.1 without float digits trailing it, and 1e30 comes back as 1e+30.
    ToolRun written = Tool("write " + File("a.save") +
                     " --level 12 --highscore 3400 --coins -5 --max-energy 0.1 --energy-fillrate 2.5"
                     " --max-speed 1e30 --acceleration -0.75 --deceleration 3 --vibration false"
                     " --tutorial-played true --fail-counter 2");
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    ToolRun show = Tool("show " + File("a.save"));
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out,
              "{\"level\":12,\"highscore\":3400,\"coins\":-5,\"maxEnergy\":0.1,\"energyFillrate\":2.5,"
              "\"maxSpeed\":1e+30,\"acceleration\":-0.75,\"deceleration\":3,\"vibration\":false,"
              "\"tutorialPlayed\":true,\"failCounter\":2}\n");
    // A successful write must not leave a temporary file beside the save.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.save.tmp"));
}

TEST_F(PindrowSaveTool, WriteWithoutFieldsGivesTheNoPlayerDefaults) {
    ASSERT_EQ(Tool("write " + File("d.save")).status, 0);
    const std::string bytes = ReadText(folder / "d.save");
    // Comparing whole files ties the tool's defaults to those of SaveRecord. A changed default
    // there passes this check but breaks the literal text below, where level 1 and vibration true
    // are the only values that are not zero or false.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), WriteSaveFile(SaveRecord{}));
    EXPECT_EQ(Tool("show " + File("d.save")).out,
              "{\"level\":1,\"highscore\":0,\"coins\":0,\"maxEnergy\":0,\"energyFillrate\":0,\"maxSpeed\":0,"
              "\"acceleration\":0,\"deceleration\":0,\"vibration\":true,\"tutorialPlayed\":false,\"failCounter\":0}\n");
}

// One damaged input: the name becomes the test's suffix, so it must be unique and alphanumeric,
// and stderrPart is a fragment the error message has to contain.
struct Fault {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* stderrPart;
};

class PindrowSaveToolFault : public PindrowSaveTool, public ::testing::WithParamInterface<Fault> {};

TEST_P(PindrowSaveToolFault, ShowExitsOneWithOneLine) {
    {
        // The inner block closes the stream, which flushes the bytes to disk before the tool opens
        // the file.
        std::ofstream out(folder / "bad.save", std::ios::binary);
        // With no bytes this still leaves an existing file of length zero, so the Empty case
        // reaches the decoder instead of failing as a missing file.
        out.write(reinterpret_cast<const char*>(GetParam().bytes.data()), static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    ToolRun show = Tool("show " + File("bad.save"));
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.out, "");
    EXPECT_NE(show.err.find(GetParam().stderrPart), std::string::npos) << show.err;
    // Exactly one newline means one line of error, with no usage text or second message after it.
    EXPECT_EQ(std::count(show.err.begin(), show.err.end(), '\n'), 1) << show.err;
}

// Works as a cut only while length is below the record's size; a larger length would pad with
// zeros. The 100 used below is short enough, since the default record extends past byte 182.
std::vector<uint8_t> Cut(size_t length) {
    std::vector<uint8_t> bytes = WriteSaveFile(SaveRecord{});
    bytes.resize(length);
    return bytes;
}

// A record of class "PlayerData" whose "coins" member is declared a Single.
std::vector<uint8_t> CoinsAsSingle() {
    std::vector<uint8_t> bytes = WriteSaveFile(SaveRecord{});
    // One entry per member in the order show prints them: three Int32 (8), five Single (11), two
    // Boolean (1) and a last Int32. The coins entry is therefore index 2.
    const std::vector<uint8_t> types = {8, 8, 8, 11, 11, 11, 11, 11, 1, 1, 8};  // the primitive types, in order
    auto at = std::search(bytes.begin(), bytes.end(), types.begin(), types.end());
    // The expected message names byte 182. With coins at index 2 the list has to start at byte
    // 180, so a change in the writer's layout is reported here as well as through a mismatched
    // message.
    if (at == bytes.end() || at - bytes.begin() + 2 != 182) ADD_FAILURE() << "the primitive types moved";
    // Only the declared type changes from Int32 to Single; the value bytes and the file length
    // stay the same.
    at[2] = 11;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PindrowSaveToolFault,
    ::testing::Values(Fault{"Truncated", Cut(100), "cannot decode: byte "},
                      Fault{"Empty", {}, "byte 0: expected the serialization header record"},
                      Fault{"StringRoot",
                            {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 2, 'h', 'i', 11},
                            "not a PlayerData: the root object is of class \"System.String\""},
                      Fault{"MemberOfAnotherType", CoinsAsSingle(),
                            "not a PlayerData: member \"coins\" is Single (type declared at byte 182), expected Int32"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PindrowSaveTool, MissingFileAndBadArgumentsFail) {
    ToolRun missing = Tool("show " + File("none.save"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
    // These three values are refused for different reasons: not a boolean, not a finite number,
    // and 3000000000 being above the 32-bit maximum of 2147483647.
    EXPECT_NE(Tool("write " + File("x.save") + " --vibration maybe").status, 0);
    EXPECT_NE(Tool("write " + File("x.save") + " --max-speed nan").status, 0);
    EXPECT_NE(Tool("write " + File("x.save") + " --level 3000000000").status, 0);
    // Refused arguments must not create even an empty save file.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.save"));
    for (const char* command : {"show --help", "write --help"}) {
        ToolRun help = Tool(command);
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command;
    }
}

TEST_F(PindrowSaveTool, HelpSaysWhereTheGameKeepsItsProgress) {
    const ToolRun help = Tool("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"preferences.bin", "does not read", "show-progress", "set-progress"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    }
}

// set-progress changes the store the game reads, through the store itself (its backup included),
// and show-progress prints it; keys never stored show as null.
TEST_F(PindrowSaveTool, SetProgressChangesTheGamesStoreAndShowProgressPrintsIt) {
    const std::string dir = "'" + folder.string() + "'";
    // No preferences.bin exists yet, so this also shows that a folder without a store is no error
    // for show-progress.
    EXPECT_EQ(Tool("show-progress " + dir).out,
              "{\"level\":null,\"highscore\":null,\"coins\":null,\"tutorialPlayed\":null,\"amountOfShots\":null}\n");
    // The two changes name different keys. The line expected after the second still has level 7
    // and coins 250, which proves that set-progress merges into the store instead of rewriting it.
    ASSERT_EQ(Tool("set-progress " + dir + " --level 7 --coins 250").status, 0);
    const ToolRun set = Tool("set-progress " + dir + " --highscore 90 --tutorial-played 1 --amount-of-shots 3");
    ASSERT_EQ(set.status, 0) << set.err;
    const std::string line = "{\"level\":7,\"highscore\":90,\"coins\":250,\"tutorialPlayed\":1,\"amountOfShots\":3}\n";
    EXPECT_EQ(set.out, line);
    EXPECT_EQ(Tool("show-progress " + dir).out, line);

    // Opens the store with the Preferences class itself, so the result does not rest on the tool
    // reading back its own output.
    Preferences store(folder / "preferences.bin");
    EXPECT_EQ(store.GetOrigin(), Preferences::Origin::File);
    EXPECT_EQ(store.Get("level", 0), 7);
    EXPECT_EQ(store.Get("coins", 0), 250);
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.bin.bak")) << "the second change keeps the first as the backup";
}

TEST_F(PindrowSaveTool, SetProgressRefusesNegativeValuesAndLeavesTheStoreAlone) {
    const std::string dir = "'" + folder.string() + "'";
    ASSERT_EQ(Tool("set-progress " + dir + " --level 4").status, 0);
    // A byte snapshot catches any rewrite that alters the file, even one that would leave the
    // shown values equal.
    const std::vector<uint8_t> before = [&] {
        const std::string text = ReadText(folder / "preferences.bin");
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    struct Refusal {
        const char* arguments;
        const char* stderrPart;
    };
    // Level and shot count start at 1, so 0 is refused for them, while coins and highscore are
    // refused for being negative. The value that overflows 32 bits only has to name its option,
    // and the empty string covers a call with no option at all.
    for (const Refusal& r : {Refusal{"--level 0", "levels are counted from 1"}, Refusal{"--level -3", "levels are counted from 1"},
                             Refusal{"--coins -1", "cannot be negative"}, Refusal{"--highscore -5", "cannot be negative"},
                             Refusal{"--amount-of-shots 0", "at least one shot"}, Refusal{"--tutorial-played -1", "cannot be negative"},
                             Refusal{"--coins 3000000000", "--coins"}, Refusal{"", "nothing to change"}}) {
        // Adds the arguments to any failure message, since all the cases share the same
        // assertions.
        SCOPED_TRACE(r.arguments);
        const ToolRun run = Tool("set-progress " + dir + " " + r.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(r.stderrPart), std::string::npos) << run.err;
    }
    const std::string after = ReadText(folder / "preferences.bin");
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), before);

    // A mistyped folder must be reported, not created with a new store inside.
    const ToolRun missing = Tool("set-progress '" + (folder / "none").string() + "' --level 2");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no data folder"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

// A store file that cannot be read is reported and never replaced.
TEST_F(PindrowSaveTool, SetProgressDoesNotReplaceAStoreItCannotRead) {
    // A directory in place of the file makes reading fail even for root, which permission bits
    // would not.
    std::filesystem::create_directory(folder / "preferences.bin");
    const ToolRun run = Tool("set-progress '" + folder.string() + "' --level 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be read (Is a directory)"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "preferences.bin"));
}

// A FIFO where the save file should be is refused at once instead of waiting for a writer.
TEST_F(PindrowSaveTool, ShowOfAFifoFailsAtOnce) {
    // Opening a FIFO for reading normally blocks until a writer appears. If the tool did that,
    // this test would hang inside Tool() rather than fail an expectation.
    ASSERT_EQ(::mkfifo((folder / "fifo.save").c_str(), 0600), 0);
    const ToolRun show = Tool("show " + File("fifo.save"));
    EXPECT_EQ(show.status, 1);
    EXPECT_NE(show.err.find("not a regular file (a FIFO)"), std::string::npos) << show.err;
}

}  // namespace
}  // namespace pindrow
