// Bounded descriptions of JSON values.
#include "content/schema/json_describe.h"

namespace pindrow {
namespace {

constexpr std::size_t kMaxText = 40;

std::string Clip(std::string text) {
    // Text over the limit keeps 37 characters plus the three dots, 40 in all; exactly 40 passes
    // unchanged.
    if (text.size() > kMaxText) text = text.substr(0, kMaxText - 3) + "...";
    return text;
}

bool Flat(const nlohmann::json& array) {
    // Checked first, so a huge array is turned away without looking at its entries.
    if (array.size() > 8) return false;
    for (const auto& e : array) {
        if (e.is_structured()) return false;
    }
    return true;
}

}  // namespace

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array:
            // Only a flat array is dumped, which keeps the dump from descending: [1, 2] is shown
            // whole, while [1, [2]] becomes "an array of 2 entries".
            return Flat(value) ? "an array " + Clip(value.dump()) : "an array of " + std::to_string(value.size()) + " entries";
        case nlohmann::json::value_t::string: return "the string " + Clip(value.dump());
        case nlohmann::json::value_t::boolean: return "the boolean " + value.dump();
        case nlohmann::json::value_t::null: return "null";
        default: return "the number " + Clip(value.dump());
    }
}

}  // namespace pindrow
