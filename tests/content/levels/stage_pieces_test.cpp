// The arm and push stage pieces as the level reader takes them: the shipped stage levels read
// with their values, and the faults that depend on several fields (more catches needed than fruit
// fall, a crate or pad outside the yard's walls, a pad under its crate) are reported at their paths.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/levels/level_file.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/push_stage_piece.h"

namespace pindrow::testing {
namespace {

using nlohmann::json;

json Shipped(const char* file) {
    std::ifstream in(std::filesystem::path(PINDROW_SOURCE_DIR) / "assets" / "levels" / file);
    return json::parse(in);
}

std::set<std::string> FaultPaths(const json& level) {
    LevelFaults faults;
    EXPECT_FALSE(ParseLevelFile(level.dump(), "levels/test.json", faults));
    std::set<std::string> paths;
    for (const LevelFault& f : faults) paths.insert(f.path);
    return paths;
}

TEST(StagePieces, TheShippedStageLevelsReadWithTheirValues) {
    LevelFaults faults;
    const auto arm = ParseLevelFile(Shipped("arm_01.json").dump(), "levels/arm_01.json", faults);
    const auto push = ParseLevelFile(Shipped("push_01.json").dump(), "levels/push_01.json", faults);
    for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
    ASSERT_TRUE(arm && push);
    const LevelArmStage* a = arm->Find<LevelArmStage>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->params.drops.size(), 6u);
    EXPECT_EQ(a->params.need, 4);
    EXPECT_FLOAT_EQ(a->params.clockSeconds, 24.0f);
    const LevelPushStage* p = push->Find<LevelPushStage>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->params.crates.size(), 2u);
    EXPECT_EQ(p->params.crates[1].pad, glm::vec2(2.0f, 13.0f));
    EXPECT_FLOAT_EQ(p->params.clockSeconds, 40.0f);
}

TEST(StagePieces, FaultsAcrossFieldsAreReportedAtTheirPaths) {
    json arm = Shipped("arm_01.json");
    arm["armStage"]["need"] = 7;
    EXPECT_EQ(FaultPaths(arm), (std::set<std::string>{"/armStage/need"}));

    json push = Shipped("push_01.json");
    push["pushStage"]["crates"][0]["at"] = {6.0, 7.0};   // beyond the side walls
    push["pushStage"]["crates"][1]["pad"] = {2.0, 1.0};  // before the near wall
    EXPECT_EQ(FaultPaths(push), (std::set<std::string>{"/pushStage/crates/0/at/0", "/pushStage/crates/1/pad/1"}));

    json under = Shipped("push_01.json");
    under["pushStage"]["crates"][0]["pad"] = under["pushStage"]["crates"][0]["at"];
    EXPECT_EQ(FaultPaths(under), (std::set<std::string>{"/pushStage/crates/0/pad"}));
}

}  // namespace
}  // namespace pindrow::testing
