// Markdown and JSON Schema out of schema trees.
#include "content/schema/schema_reference.h"

#include <algorithm>

namespace pindrow {
namespace {

using nlohmann::json;

// The object nodes directly inside `node` that get their own table: the node itself, a list's
// entries, an alternative.
void InnerObjects(const SchemaRef& node, std::vector<SchemaRef>& out) {
    // `items` is null on every node but a list, so a missing node simply adds nothing.
    if (!node) return;
    if (node->type == SchemaNode::Type::Object) out.push_back(node);
    // Lists inside lists are followed down to their entries, but an object's own fields are not
    // entered: Table does that when it writes the object's section.
    if (node->type == SchemaNode::Type::Array) InnerObjects(node->items, out);
    if (node->type == SchemaNode::Type::AnyOf) {
        for (const SchemaRef& a : node->alternatives) InnerObjects(a, out);
    }
}

// A bare "|" would end the Markdown table cell, so "a|b" is written as "a\|b".
std::string Escape(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

// Declared ahead because Schema and Body call each other: Schema decides between a reference and
// the full text, Body writes the keywords and goes back to Schema for each child.
json Schema(const SchemaNode& node, json& defs);

// Whole numbers as integers, so that the schema reads as the files do.
json Num(double v) {
    // 5.0 is written as 5 and 0.5 stays as it is. The cast needs a value within the range of a
    // long long.
    if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
    return v;
}

json Body(const SchemaNode& node, json& defs) {
    switch (node.type) {
        case SchemaNode::Type::Bool: return {{"type", "boolean"}};
        case SchemaNode::Type::False: return {{"const", false}};
        case SchemaNode::Type::Integer: return {{"type", "integer"}, {"minimum", Num(node.min)}, {"maximum", Num(node.max)}};
        case SchemaNode::Type::Number: return {{"type", "number"}, {"minimum", Num(node.min)}, {"maximum", Num(node.max)}};
        case SchemaNode::Type::String: return {{"type", "string"}, {"maxLength", static_cast<std::size_t>(node.max)}};
        case SchemaNode::Type::Choice: return {{"enum", node.choices}};
        case SchemaNode::Type::Color: {
            json numbers = {{"type", "array"},
                            {"items", {{"type", "number"}, {"minimum", 0}, {"maximum", 1}}},
                            {"minItems", 3},
                            {"maxItems", 4}};
            if (node.choices.empty()) return numbers;
            return {{"anyOf", json::array({numbers, {{"enum", node.choices}}})}};
        }
        case SchemaNode::Type::Array:
            return {{"type", "array"},
                    {"items", Schema(*node.items, defs)},
                    {"minItems", static_cast<std::size_t>(node.min)},
                    {"maxItems", static_cast<std::size_t>(node.max)}};
        case SchemaNode::Type::Object: {
            json properties = json::object();
            json required = json::array();
            for (const SchemaField& f : node.fields) {
                json p = Schema(*f.node, defs);
                if (!f.meaning.empty()) {
                    // A $ref keeps its siblings in 2020-12, so the meaning rides along either way.
                    p["description"] = f.meaning;
                }
                // A null default means "left out means none", so no default is written for it.
                if (!f.required && !f.defaultValue.is_null()) p["default"] = f.defaultValue;
                properties[f.name] = p;
                if (f.required) required.push_back(f.name);
            }
            // additionalProperties is false to match CheckObject, which refuses keys the node does
            // not list.
            json o = {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
            if (!required.empty()) o["required"] = required;
            return o;
        }
        case SchemaNode::Type::AnyOf: {
            json any = json::array();
            for (const SchemaRef& a : node.alternatives) any.push_back(Schema(*a, defs));
            return {{"anyOf", any}};
        }
    }
    return json::object();
}

json Schema(const SchemaNode& node, json& defs) {
    if (node.definition.empty()) return Body(node, defs);
    // The first node met under a name supplies the definition and later ones only refer to it, so
    // two different nodes must not share a name.
    if (!defs.contains(node.definition)) {
        defs[node.definition] = json::object();  // claimed first: a definition never recurses into itself
        // Body may add more definitions to `defs` while it runs, so its result is kept aside and
        // replaces the placeholder once complete.
        json body = Body(node, defs);
        body["title"] = node.title;
        defs[node.definition] = body;
    }
    return {{"$ref", "#/$defs/" + node.definition}};
}

}  // namespace

// Gives the words for one table cell. A named node yields only a pointer to its definition and is
// queued in `definitions`, which the Definitions method later writes out.
std::string SchemaReference::Describe(const SchemaNode& node) {
    if (!node.definition.empty()) {
        // Compared by name, so a node used by many fields is queued once.
        if (std::none_of(definitions.begin(), definitions.end(), [&](const SchemaRef& d) { return d->definition == node.definition; })) {
            definitions.push_back(std::make_shared<SchemaNode>(node));
        }
        return node.title + " (see *" + node.definition + "*)";
    }
    switch (node.type) {
        // "(below)" relies on Table, which writes a section for each unnamed object after the
        // rows.
        case SchemaNode::Type::Object: return node.title + " (below)";
        case SchemaNode::Type::Array: {
            const std::string count = node.min == node.max ? ShortNumber(node.min)
                                                           : ShortNumber(node.min) + " to " + ShortNumber(node.max);
            return "a list of " + count + ": " + Describe(*node.items);
        }
        case SchemaNode::Type::AnyOf: {
            std::string words;
            for (const SchemaRef& a : node.alternatives) words += (words.empty() ? "" : "; or ") + Describe(*a);
            return words;
        }
        case SchemaNode::Type::Choice:
        case SchemaNode::Type::String:
            return node.title + " (" + node.Expected() + ")";
        // Booleans, numbers and colours show only their type and range; their title does not
        // appear in the cell.
        default: return node.Expected();
    }
}

void SchemaReference::Table(std::string& out, const std::string& path, const SchemaNode& node, int depth) {
    out += "| field | value | default | meaning |\n|---|---|---|---|\n";
    for (const SchemaField& f : node.fields) {
        // The default is dumped as JSON, so a string keeps its quotes, as it would stand in the
        // file.
        const std::string def = f.required ? "required" : f.defaultValue.is_null() ? "none" : "`" + f.defaultValue.dump() + "`";
        out += "| `" + f.name + "` | " + Escape(Describe(*f.node)) + " | " + Escape(def) + " | " + Escape(f.meaning) + " |\n";
    }
    // A second loop, because a heading between the rows would cut the table in two.
    for (const SchemaField& f : node.fields) {
        std::vector<SchemaRef> inner;
        InnerObjects(f.node, inner);
        for (const SchemaRef& o : inner) {
            // Named objects are left to Definitions, so they are not written again under every
            // field that uses them.
            if (!o->definition.empty()) continue;
            const bool list = f.node->type == SchemaNode::Type::Array;
            // The path grows with each level and marks lists: a field `pickups` in the entries of
            // `gates` becomes `gates[].pickups[]`.
            const std::string sub = (path.empty() ? "" : path + ".") + f.name + (list ? "[]" : "");
            out += "\n" + std::string(static_cast<std::size_t>(depth + 1), '#') + " `" + sub + "`: " + o->title + "\n\n";
            // The full stop is added here, so meanings are written without one.
            if (!f.meaning.empty()) out += f.meaning + ".\n\n";
            Table(out, sub, *o, depth + 1);
        }
    }
}

// Writes one root and its inner objects. Named nodes met on the way stay queued, so Definitions
// has to be called after the last Markdown call that should share them.
void SchemaReference::Markdown(std::string& out, const std::string& heading, const std::string& intro, const SchemaNode& root,
                               int depth) {
    out += std::string(static_cast<std::size_t>(depth), '#') + " " + heading + "\n\n";
    if (!intro.empty()) out += intro + "\n\n";
    Table(out, "", root, depth);
    out += "\n";
}

void SchemaReference::Definitions(std::string& out, int depth) {
    out += std::string(static_cast<std::size_t>(depth), '#') + " Shared values\n";
    // Describing a definition may meet further ones; each is written once.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // A copy of the pointer, not a reference: an append may move the vector's storage while
        // `d` is still in use.
        const SchemaRef d = definitions[i];
        if (std::find(written.begin(), written.end(), d->definition) != written.end()) continue;
        written.push_back(d->definition);
        out += "\n" + std::string(static_cast<std::size_t>(depth + 1), '#') + " *" + d->definition + "*: " + d->title + "\n\n";
        if (d->type == SchemaNode::Type::Object) {
            Table(out, d->definition, *d, depth + 1);
        } else {
            SchemaNode plain = *d;
            // With the name still set, Describe would answer only "see" and the definition's own
            // name; without it the copy is described in full.
            plain.definition.clear();
            out += Escape(Describe(plain)) + ".\n";
        }
    }
    out += "\n";
    // Both lists are emptied so that the same object can start on another document with nothing
    // left over.
    definitions.clear();
    written.clear();
}

// Collects its definitions in a local `defs`, apart from the queue used for the Markdown, so the
// two outputs can be made in either order.
json SchemaReference::JsonSchema(const SchemaNode& root, const std::string& title) {
    json defs = json::object();
    json body = Schema(root, defs);
    json doc = {{"$schema", "https://json-schema.org/draft/2020-12/schema"}, {"title", title}};
    // The root's keywords are lifted to the top level of the document. If the root is itself
    // named, that is just a $ref, and its body sits in $defs.
    for (auto it = body.begin(); it != body.end(); ++it) doc[it.key()] = it.value();
    if (!defs.empty()) doc["$defs"] = defs;
    return doc;
}

}  // namespace pindrow
