// WholeNumberRange: a command-line check that an option's value is a whole number within
// [lo, hi]. Its refusal names the value and the allowed range in plain numbers; the parser puts
// the option's name in front ("--level: 0 is out of range: allowed 1 to 2147483647").
#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace pindrow {

CLI::Validator WholeNumberRange(int64_t lo, int64_t hi);

}  // namespace pindrow
