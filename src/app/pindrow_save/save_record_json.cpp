// SaveRecordJson: std::to_chars gives the shortest text that reads back to the same float.
#include "save_record_json.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace pindrow {
namespace {

std::string Float(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 32 bytes always hold a float
    std::string text(buffer, end);
    return std::isfinite(value) ? text : "\"" + text + "\"";
}

}  // namespace

std::string SaveRecordJson(const SaveRecord& record) {
    std::string out = "{";
    ForEachSaveField(
        [&out](const char* name, const char*, const auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            out += (out.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":";
            if constexpr (std::is_same_v<T, bool>) {
                out += value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, float>) {
                out += Float(value);
            } else {
                out += std::to_string(value);
            }
        },
        record);
    return out + "}";
}

}  // namespace pindrow
