// docs/level-format.md is its hand-written introduction followed by exactly what
// `pindrow --level-format` prints, so the reference cannot drift from the tables the reader checks
// against.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "content/scene/content_reference.h"

namespace pindrow::testing {
namespace {

TEST(LevelFormatDoc, TheReferenceIsTheGeneratedOutput) {
    const std::filesystem::path doc = std::filesystem::path(PINDROW_SOURCE_DIR) / "docs" / "level-format.md";
    std::ifstream in(doc);
    ASSERT_TRUE(in) << doc;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = "<!-- Everything below is the output of `pindrow --level-format`: do not edit it by hand. -->\n\n";
    const std::size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos) << "the marker line that ends the introduction is missing from " << doc;
    EXPECT_TRUE(text.substr(at + marker.size()) == ContentFormatMarkdown())
        << "docs/level-format.md is out of date with the content schemas. Regenerate its reference with:\n"
           "  { sed -n '1,/^<!-- Everything below/p' docs/level-format.md; echo; build/debug/bin/pindrow --level-format; } "
           "> /tmp/level-format.md && mv /tmp/level-format.md docs/level-format.md";
}

}  // namespace
}  // namespace pindrow::testing
