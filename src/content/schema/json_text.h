// JsonText: a content file's text read into a JSON document, with every reading fault turned into
// a LevelFault like any other: a syntax error names its line and column, a number beyond the
// range of a double ("at": 1e400) is kept in the document as an infinity and remembered by its
// JSON pointer (so the checker reports it where it stands, among the file's other faults), a key
// given twice is a fault, and nesting deeper than kMaxJsonDepth stops the reading.
// Leans on nlohmann-json's SAX parser.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/schema/level_fault.h"

namespace pindrow {

// No content file nests deeper than this; a deeper one is refused before it is built.
constexpr int kMaxJsonDepth = 32;

struct JsonText {
    nlohmann::json root;
    // JSON pointer -> the number as written, for every number beyond the range of a double.
    std::map<std::string, std::string> overflowed;
};

// Reads `text` (named `file` in faults). Syntax errors, excessive nesting and repeated keys are
// appended to `faults`; the document comes back only when the text could be read to its end.
std::optional<JsonText> ReadJsonText(std::string_view text, const std::string& file, LevelFaults& faults);

// The JSON pointer of `key` under `path` ("~" and "/" escaped) and of entry `index`.
std::string JsonPointer(const std::string& path, std::string_view key);
std::string JsonPointer(const std::string& path, std::size_t index);

}  // namespace pindrow
