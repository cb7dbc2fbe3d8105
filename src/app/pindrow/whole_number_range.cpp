// The whole-number range check of the command line.
#include "app/pindrow/whole_number_range.h"

#include <charconv>
#include <string>

namespace pindrow {

// The bounds and the message text are captured by value, so the validator still works after this
// call returns. An empty result means the value is accepted.
CLI::Validator WholeNumberRange(int64_t lo, int64_t hi) {
    const std::string allowed = "allowed " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, allowed](std::string& input) -> std::string {
            int64_t value = 0;
            const char* end = input.data() + input.size();
            const auto [ptr, ec] = std::from_chars(input.data(), end, value);
            if (ec == std::errc::result_out_of_range) return input + " is out of range: " + allowed;
            // Comparing ptr with end catches trailing text: "12x" parses as 12 but stops at the x,
            // so it is refused.
            if (input.empty() || ec != std::errc() || ptr != end) return "\"" + input + "\" is not a whole number: " + allowed;
            if (value < lo || value > hi) return input + " is out of range: " + allowed;
            return {};
        },
        std::to_string(lo) + ".." + std::to_string(hi));
}

}  // namespace pindrow
