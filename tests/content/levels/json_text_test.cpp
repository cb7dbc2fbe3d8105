// Reading content text: numbers beyond a double are kept by their path (strings that look like
// them are left alone), syntax errors give the line and column, and too deep a nesting stops early.
#include <string>

#include <gtest/gtest.h>

#include "content/schema/json_text.h"

namespace pindrow::testing {
namespace {

TEST(JsonText, NumbersBeyondADoubleAreKeptByTheirPathAndTheRestReads) {
    LevelFaults faults;
    const std::string text = R"({"a": [1, -1e400, {"b~/c": 2e999}], "s": "1e400", "t": 1e-400, "u": 7})";
    std::optional<JsonText> doc = ReadJsonText(text, "f.json", faults);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(doc->overflowed, (std::map<std::string, std::string>{{"/a/1", "-1e400"}, {"/a/2/b~0~1c", "2e999"}}));
    EXPECT_EQ(doc->root["s"], "1e400") << "a string is not a number";
    EXPECT_EQ(doc->root["t"], 0.0) << "an underflow is a plain zero";
    EXPECT_EQ(doc->root["u"], 7);
    EXPECT_FALSE(std::isfinite(doc->root["a"][1].get<double>()));
}

TEST(JsonText, FaultsOfTheTextNameWhereTheyAre) {
    struct Case {
        const char* text;
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case{"{\n  \"a\": 1,\n  \"b\": tru\n}", "", "syntax error at line 3, column 11"},
                          Case{"{\"a\": 1}\n\n x", "", "line 3, column 2"},
                          Case{"", "", "line 1, column 1"},
                          Case{R"({"a": {"k": 1, "k": 2}})", "/a/k", "each key once"},
                          Case{R"({"a": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})", "/a/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
                               "nested at most 32 deep"}}) {
        SCOPED_TRACE(c.text);
        LevelFaults faults;
        ReadJsonText(c.text, "f.json", faults);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].path, c.path);
        EXPECT_NE(faults[0].expected.find(c.expected), std::string::npos) << faults[0].Message();
    }
}

}  // namespace
}  // namespace pindrow::testing
