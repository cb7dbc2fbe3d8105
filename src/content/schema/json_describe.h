// DescribeJson: a short, bounded description of a JSON value for fault messages ("the string
// \"wig\"", "an array [1, 2]", "an array of 40 entries"). Never walks nested containers, so a
// hostile file cannot make it recurse deeply. Leans on nlohmann-json.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pindrow {

// What `value` is, in words, at most about 50 characters.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace pindrow
