// SchemaChecker: checks a JSON document against a schema tree and appends one LevelFault for
// every value that is missing, unknown, of the wrong type or out of range — all of them, not the
// first. What the checker passes is safe to read with the schema's own types and ranges.
// Leans on SchemaNode, JsonText and DescribeJson.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/schema/json_text.h"
#include "content/schema/level_fault.h"
#include "content/schema/schema_node.h"

namespace pindrow {

class SchemaChecker {
public:
    // Faults name `file`; `text` tells which numbers overflowed. All three must outlive the checker.
    SchemaChecker(const std::string& file, const JsonText& text, LevelFaults& faults);

    // Checks `value` (found at JSON pointer `path`) against `node`; true when it added no fault.
    bool Check(const nlohmann::json& value, const SchemaNode& node, const std::string& path);
    // True when no fault so far lies at `path` or under it.
    bool Clean(const std::string& path) const;

    // Appends a fault at `path`.
    void Fault(const std::string& path, std::string expected, std::string found = "");
    // What a value is, in words ("the number 1e400 (beyond the range of a double)" for an overflow).
    std::string Found(const nlohmann::json& value, const std::string& path) const;

    const std::string& File() const { return file; }

private:
    bool CheckNumber(const nlohmann::json& value, const SchemaNode& node, const std::string& path);
    bool CheckColor(const nlohmann::json& value, const SchemaNode& node, const std::string& path);
    bool CheckObject(const nlohmann::json& value, const SchemaNode& node, const std::string& path);
    bool CheckArray(const nlohmann::json& value, const SchemaNode& node, const std::string& path);

    const std::string& file;
    const JsonText& text;
    LevelFaults& faults;
    std::size_t firstFault;
};

// True when `value`'s JSON type is one `node` can take (a number for a number, an object for an
// object, ...): how an AnyOf node picks the alternative to check a value against.
bool SchemaTakes(const SchemaNode& node, const nlohmann::json& value);

}  // namespace pindrow
