// SchemaReference: the writers that turn schema trees into documents — the Markdown reference of
// a file's fields (one table per object, nested objects in sections of their own, shared
// definitions once at the end) and a standard JSON Schema (draft 2020-12) of it, for editors.
// Leans on SchemaNode and nlohmann-json.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/schema/schema_node.h"

namespace pindrow {

class SchemaReference {
public:
    // Appends the Markdown reference of `root` (an object node) under a heading of level `depth`
    // ("##" for 2) titled `heading`; `intro` is the paragraph under the heading.
    void Markdown(std::string& out, const std::string& heading, const std::string& intro, const SchemaNode& root,
                  int depth = 2);
    // Appends a section describing every named definition met so far by Markdown(), then forgets them.
    void Definitions(std::string& out, int depth = 2);

    // The JSON Schema of `root`, a document on its own ($schema, title, $defs).
    static nlohmann::json JsonSchema(const SchemaNode& root, const std::string& title);

private:
    void Table(std::string& out, const std::string& path, const SchemaNode& node, int depth);
    std::string Describe(const SchemaNode& node);

    std::vector<SchemaRef> definitions;
    std::vector<std::string> written;
};

}  // namespace pindrow
