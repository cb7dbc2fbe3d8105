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

#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

namespace pindrow {
namespace {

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
    PindrowSaveTool() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pindrow-save-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        folder = ::mkdtemp(buffer.data());
    }
    ~PindrowSaveTool() override { std::filesystem::remove_all(folder); }

    // Runs the tool with `arguments` (already shell-quoted where needed).
    ToolRun Tool(const std::string& arguments) const {
        const std::string command = std::string("'") + PINDROW_SAVE_TOOL + "' " + arguments + " >'" +
                                    (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(folder / "out"), ReadText(folder / "err")};
    }
    std::string File(const std::string& name) const { return "'" + (folder / name).string() + "'"; }

    std::filesystem::path folder;
};

TEST_F(PindrowSaveTool, WriteThenShowRoundTrips) {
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
    EXPECT_FALSE(std::filesystem::exists(folder / "a.save.tmp"));
}

TEST_F(PindrowSaveTool, WriteWithoutFieldsGivesTheNoPlayerDefaults) {
    ASSERT_EQ(Tool("write " + File("d.save")).status, 0);
    const std::string bytes = ReadText(folder / "d.save");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), WriteSaveFile(SaveRecord{}));
    EXPECT_EQ(Tool("show " + File("d.save")).out,
              "{\"level\":1,\"highscore\":0,\"coins\":0,\"maxEnergy\":0,\"energyFillrate\":0,\"maxSpeed\":0,"
              "\"acceleration\":0,\"deceleration\":0,\"vibration\":true,\"tutorialPlayed\":false,\"failCounter\":0}\n");
}

struct Fault {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* stderrPart;
};

class PindrowSaveToolFault : public PindrowSaveTool, public ::testing::WithParamInterface<Fault> {};

TEST_P(PindrowSaveToolFault, ShowExitsOneWithOneLine) {
    {
        std::ofstream out(folder / "bad.save", std::ios::binary);
        out.write(reinterpret_cast<const char*>(GetParam().bytes.data()), static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    ToolRun show = Tool("show " + File("bad.save"));
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.out, "");
    EXPECT_NE(show.err.find(GetParam().stderrPart), std::string::npos) << show.err;
    EXPECT_EQ(std::count(show.err.begin(), show.err.end(), '\n'), 1) << show.err;
}

std::vector<uint8_t> Cut(size_t length) {
    std::vector<uint8_t> bytes = WriteSaveFile(SaveRecord{});
    bytes.resize(length);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PindrowSaveToolFault,
    ::testing::Values(Fault{"Truncated", Cut(100), "cannot decode: byte "},
                      Fault{"Empty", {}, "byte 0: expected the serialization header record"},
                      Fault{"StringRoot",
                            {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 2, 'h', 'i', 11},
                            "not a PlayerData: the root object is of class \"System.String\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PindrowSaveTool, MissingFileAndBadArgumentsFail) {
    ToolRun missing = Tool("show " + File("none.save"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
    EXPECT_NE(Tool("write " + File("x.save") + " --vibration maybe").status, 0);
    EXPECT_NE(Tool("write " + File("x.save") + " --max-speed nan").status, 0);
    EXPECT_NE(Tool("write " + File("x.save") + " --level 3000000000").status, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.save"));
    for (const char* command : {"show --help", "write --help"}) {
        ToolRun help = Tool(command);
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace pindrow
