// Analytics: reports are stamped and handed to the backend at once, and the JSON-lines file is
// written only at the end of the frame, one whole line per report.
#include "platform/services/analytics.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/json_lines_analytics_backend.h"
#include "platform/services/recording_analytics_backend.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

// Follows reports from Analytics through a backend to the disk. GameStarted and GameFinished stamp
// an event with the given clock and record it at once; the end of a frame, or a suspend, flushes
// the backend, and only then does the file backend write. The tests for torn lines and the FIFO
// skip the scene's frames and call Record and Flush themselves, to control each write. ReadText
// gives the bytes as they are, so the expected text must match to the last newline.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The clock is a constant, so whole events and whole lines can be compared exactly, milliseconds
// included.
class AnalyticsTest : public testing::SceneTest {
protected:
    // 2025-01-31T12:00:00.250Z
    static int64_t FixedTime() { return 1738324800250; }
    testing::TempFolder folder;
};

TEST_F(AnalyticsTest, RecorderSeesReportsInOrderWithTheirFields) {
    auto recorder = std::make_unique<RecordingAnalyticsBackend>();
    // Taken before the pointer is moved: the move hands over ownership but leaves the object where
    // it is, so the reference stays good while the scene's system keeps the backend.
    RecordingAnalyticsBackend& seen = *recorder;
    Analytics& analytics = scene.AddSystem<Analytics>(std::move(recorder), &FixedTime);
    analytics.GameStarted("3");
    analytics.GameFinished(true, 120, "3");
    analytics.GameFinished(false, 0, "0");
    ASSERT_EQ(seen.events.size(), 3u);
    EXPECT_EQ(seen.events[0], (AnalyticsEvent{AnalyticsEvent::Kind::GameStarted, "3", false, 0, FixedTime()}));
    EXPECT_EQ(seen.events[1], (AnalyticsEvent{AnalyticsEvent::Kind::GameFinished, "3", true, 120, FixedTime()}));
    EXPECT_EQ(seen.events[2], (AnalyticsEvent{AnalyticsEvent::Kind::GameFinished, "0", false, 0, FixedTime()}));
    // Recording alone must not flush. The two frames below then flush twice although nothing new
    // was reported, so a backend has to cope with a flush that has nothing to write.
    EXPECT_EQ(seen.flushes, 0);
    Frames(2);
    EXPECT_EQ(seen.flushes, 2);
}

TEST_F(AnalyticsTest, FileGetsOneJsonLinePerReportAtTheEndOfTheFrame) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    Analytics& analytics = scene.AddSystem<Analytics>(std::make_unique<JsonLinesAnalyticsBackend>(file, &scene.log),
                                                       &FixedTime);
    analytics.GameStarted("7");
    analytics.GameFinished(true, 0.75, "7");
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the end of the frame";
    Frames(1);
    // A raw quote or newline in the level would break the line or split the report over two, so
    // both must come out escaped. This report follows the last frame, which leaves its write to
    // Suspend.
    analytics.GameStarted("8\"\n");
    scene.Suspend();

    EXPECT_EQ(ReadText(file),
              "{\"time\":\"2025-01-31T12:00:00.250Z\",\"event\":\"game_started\",\"level\":\"7\"}\n"
              "{\"time\":\"2025-01-31T12:00:00.250Z\",\"event\":\"game_finished\",\"win\":true,\"score\":0.75,"
              "\"level\":\"7\"}\n"
              "{\"time\":\"2025-01-31T12:00:00.250Z\",\"event\":\"game_started\",\"level\":\"8\\\"\\n\"}\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Lines written without the JSON library must be the bytes the library writes.
TEST(JsonLinesFormat, LinesMatchTheJsonLibrary) {
    struct Case {
        AnalyticsEvent::Kind kind;
        std::string level;
        bool win;
        double score;
        int64_t millis;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Scores are picked where number formatting changes: whole values keep a ".0", negative zero
    // keeps its sign, 999999999999999.0 is written in full while 1e15 takes an exponent, infinity
    // becomes null, and a widened float needs many digits. The levels cover escapes, valid UTF-8,
    // a stray 0xff byte and empty text.
    const std::vector<Case> cases = {
        {AnalyticsEvent::Kind::GameStarted, "7", false, 0.0, 1738324800250},
        {AnalyticsEvent::Kind::GameFinished, "12", true, 212.0, 1738324800999},
        {AnalyticsEvent::Kind::GameFinished, "3", false, 0.0, 0},
        {AnalyticsEvent::Kind::GameFinished, "3", false, -0.0, -1},
        {AnalyticsEvent::Kind::GameFinished, "3", false, -45.0, 1},
        {AnalyticsEvent::Kind::GameFinished, "3", true, 2.5, 1},
        {AnalyticsEvent::Kind::GameFinished, "3", true, 1e15, 1},
        {AnalyticsEvent::Kind::GameFinished, "3", true, 999999999999999.0, 1},
        {AnalyticsEvent::Kind::GameFinished, "3", true, inf, 1},
        {AnalyticsEvent::Kind::GameFinished, "1", true, static_cast<double>(0.833334f), 1},
        {AnalyticsEvent::Kind::GameFinished, "1", true, 0.1, 1},
        {AnalyticsEvent::Kind::GameFinished, "1", true, 1e-7, 1},
        {AnalyticsEvent::Kind::GameFinished, "1", true, 1.5e300, 1},
        {AnalyticsEvent::Kind::GameStarted, "a \"quoted\"\\ level\n", false, 0.0, 1},
        {AnalyticsEvent::Kind::GameStarted, "caf\xc3\xa9 \xff", false, 0.0, 1},
        {AnalyticsEvent::Kind::GameStarted, "", false, 0.0, 1},
    };
    for (const Case& c : cases) {
        AnalyticsEvent event;
        event.kind = c.kind;
        event.level = c.level;
        event.win = c.win;
        event.score = c.score;
        event.unixMillis = c.millis;
        const std::string line = JsonLinesAnalyticsBackend::FormatLine(event);
        // Parsing throws on a malformed line, raw invalid UTF-8 included. The ordered type keeps
        // keys as inserted, so the final comparison also fixes their order.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line);
        nlohmann::ordered_json expected;
        // The time is copied from the line under test, so this test does not judge its value; the
        // exact stamp is compared in the file test above.
        expected["time"] = parsed["time"];
        if (c.kind == AnalyticsEvent::Kind::GameStarted) {
            expected["event"] = "game_started";
        } else {
            expected["event"] = "game_finished";
            expected["win"] = c.win;
            expected["score"] = c.score;
        }
        expected["level"] = c.level;
        // The -1 asks for compact output. The replace handler writes the Unicode replacement
        // character for the 0xff byte, where the default handler would throw.
        EXPECT_EQ(line, expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << "level '" << c.level << "', score " << c.score;
    }
}

TEST_F(AnalyticsTest, AHalfWrittenLastLineIsClosedBeforeAppending) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the partial line, without its
    // newline, is on disk before the backend opens the file.
    std::ofstream(file) << "{\"time\":\"2025-01";
    Analytics& analytics = scene.AddSystem<Analytics>(std::make_unique<JsonLinesAnalyticsBackend>(file, &scene.log),
                                                       &FixedTime);
    analytics.GameStarted("1");
    Frames(1);
    const std::string text = ReadText(file);
    // Had the report been glued to the partial line, the first newline would be the last byte,
    // this text would be empty and the parse below would throw.
    const std::string lastLine = text.substr(text.find('\n') + 1);
    EXPECT_EQ(nlohmann::json::parse(lastLine)["level"], "1");
}

TEST_F(AnalyticsTest, UnwritableFileWarnsOnceAndKeepsReports) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    // A directory at the log's path makes opening it for writing fail whatever rights the test
    // runs with.
    std::filesystem::create_directory(file);
    Analytics& analytics = scene.AddSystem<Analytics>(std::make_unique<JsonLinesAnalyticsBackend>(file, &scene.log),
                                                       &FixedTime);
    analytics.GameStarted("1");
    Frames(1);
    analytics.GameStarted("2");
    Frames(1);
    EXPECT_TRUE(ExpectLogged("analytics: opening"));
    EXPECT_FALSE(ExpectLogged("analytics:")) << "warned more than once";

    // With the way clear, a frame without any new report must still write both waiting ones, hence
    // two newlines.
    std::filesystem::remove(file);
    Frames(1);
    const std::string text = ReadText(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// A full disk (played by a file size limit) tears the line being appended. The next write, once
// there is room, starts on a new line and writes that report whole, whether the torn file is
// still there or was moved away meanwhile: no line after the torn one is ever broken.
TEST_F(AnalyticsTest, ALineTornByAFullDiskIsClosedAndItsReportWrittenAgainWhole) {
    for (const bool fileMovedAway : {false, true}) {
        SCOPED_TRACE(fileMovedAway ? "the torn file was moved away" : "the torn file stays");
        const std::filesystem::path file = folder / (fileMovedAway ? "moved.jsonl" : "stays.jsonl");
        JsonLinesAnalyticsBackend backend(file, &scene.log);
        // Records a report and returns the line expected for it, without the newline that ends it
        // in the file.
        auto report = [&](const char* level) {
            AnalyticsEvent event;
            event.level = level;
            event.unixMillis = FixedTime();
            backend.Record(event);
            return JsonLinesAnalyticsBackend::FormatLine(event);
        };
        const std::string first = report("1");
        const std::string second = report("2");

        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // it lets the write come back short or fail, as on a full disk.
        sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // For two lines of 70 bytes the limit is 70 + 1 + 35 = 106, so the second tears in its
        // middle. Only the soft limit is lowered; the hard one stays, so the old value can be set
        // again without privileges.
        small.rlim_cur = first.size() + 1 + second.size() / 2;  // the first line and half the second
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // Limit and handler apply to the whole process, so both are put back right after this
        // flush, before any check can leave the test.
        backend.Flush();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(ExpectLogged("analytics: writing"));
        // Without a tear at exactly this byte the rest would prove nothing, so the test stops
        // here.
        ASSERT_EQ(ReadText(file), first + "\n" + second.substr(0, second.size() / 2)) << "the write did not tear";

        if (fileMovedAway) std::filesystem::rename(file, folder / "old.jsonl");
        const std::string third = report("3");
        backend.Flush();
        EXPECT_EQ(backend.PendingBytes(), 0u);
        // A moved file leaves a fresh one that starts with the whole second report. A file that
        // stayed keeps the torn half as a line of its own, followed by the same report in full.
        EXPECT_EQ(ReadText(file), fileMovedAway ? second + "\n" + third + "\n"
                                                : first + "\n" + second.substr(0, second.size() / 2) + "\n" + second +
                                                      "\n" + third + "\n");
    }
}

// A FIFO in the log's place is not written to (a full pipe would block the frame): the reports
// wait in memory, with one warning.
TEST_F(AnalyticsTest, AFifoInTheLogsPlaceIsNotWrittenTo) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    // Nothing opens the reading end, so an ordinary blocking open for writing would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    JsonLinesAnalyticsBackend backend(file, &scene.log);
    AnalyticsEvent event;
    backend.Record(event);
    backend.Flush();
    EXPECT_TRUE(ExpectLogged("not a regular file"));
    EXPECT_GT(backend.PendingBytes(), 0u);
}

}  // namespace
}  // namespace pindrow
