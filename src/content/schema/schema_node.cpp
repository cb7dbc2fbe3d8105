// Schema node builders and their words.
#include "content/schema/schema_node.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace pindrow {
namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
}

// Hands out a node that can still be changed, for the builders to fill in. Returning it as a
// SchemaRef makes it const for everyone after that.
std::shared_ptr<SchemaNode> Make(SchemaNode::Type type, std::string title) {
    auto node = std::make_shared<SchemaNode>();
    node->type = type;
    node->title = std::move(title);
    return node;
}

}  // namespace

std::string ShortNumber(double value) {
    // Whole values are printed as integers, because %.6g would turn 1000000 into 1e+06. The finite
    // and 1e15 tests come before the cast, which is undefined for a value a long long cannot hold.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    // Keeps six significant digits: 4.5 stays 4.5, 0.1234567 becomes 0.123457.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The pointer leads into `fields` and is good only as long as the node lives. Names are compared
// in order, so the first of two equal ones wins.
const SchemaField* SchemaNode::Field(const std::string& name) const {
    for (const SchemaField& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// Returns a reference into `object`, into this node's field or to the static null, never a copy;
// keep both the object and the node alive while using it.
const nlohmann::json& SchemaNode::ValueOf(const nlohmann::json& object, const std::string& name) const {
    // Static, so that the reference stays valid after the call. It also answers for a name the
    // node does not know.
    static const nlohmann::json none;
    if (auto it = object.find(name); it != object.end()) return *it;
    const SchemaField* f = Field(name);
    return f ? f->defaultValue : none;
}

std::string SchemaNode::Expected() const {
    switch (type) {
        case Type::Bool: return "true or false";
        case Type::False: return "false";
        case Type::Integer: return "a whole number in [" + ShortNumber(min) + ", " + ShortNumber(max) + "]";
        case Type::Number: return "a number in [" + ShortNumber(min) + ", " + ShortNumber(max) + "]";
        case Type::String: return "a string of at most " + ShortNumber(max) + " characters";
        case Type::Choice: return "one of " + Join(choices);
        case Type::Color:
            return choices.empty() ? "a colour: [r, g, b] or [r, g, b, a] with numbers in [0, 1]"
                                   : "a colour: [r, g, b] or [r, g, b, a] with numbers in [0, 1], or one of " + Join(choices);
        case Type::Array:
            // Equal bounds mean a fixed length: 3 and 3 read "a list of 3 entries", 0 and 8 "a
            // list of 0 to 8 entries".
            if (min == max) return "a list of " + ShortNumber(min) + " entries";
            return "a list of " + ShortNumber(min) + " to " + ShortNumber(max) + " entries";
        case Type::Object: return "an object";
        case Type::AnyOf: {
            std::string words;
            // Uses only the titles of the alternatives, not their ranges, so each title must make
            // sense inside "x or y".
            for (const SchemaRef& a : alternatives) words += (words.empty() ? "" : " or ") + a->title;
            return words;
        }
    }
    return "";
}

namespace schema {

SchemaRef Bool(std::string title) { return Make(SchemaNode::Type::Bool, std::move(title)); }

SchemaRef False(std::string title) { return Make(SchemaNode::Type::False, std::move(title)); }

SchemaRef Integer(double min, double max, std::string title) {
    auto node = Make(SchemaNode::Type::Integer, std::move(title));
    node->min = min;
    node->max = max;
    return node;
}

SchemaRef Number(double min, double max, std::string title) {
    auto node = Make(SchemaNode::Type::Number, std::move(title));
    node->min = min;
    node->max = max;
    return node;
}

// The length shares the `max` member with the number ranges; `min` stays 0 and is not consulted
// for strings.
SchemaRef String(std::size_t maxLength, std::string title) {
    auto node = Make(SchemaNode::Type::String, std::move(title));
    node->max = static_cast<double>(maxLength);
    return node;
}

SchemaRef Choice(std::vector<std::string> choices, std::string title) {
    auto node = Make(SchemaNode::Type::Choice, std::move(title));
    node->choices = std::move(choices);
    return node;
}

SchemaRef Color(std::vector<std::string> names, std::string title) {
    auto node = Make(SchemaNode::Type::Color, std::move(title));
    node->choices = std::move(names);
    return node;
}

// The entry counts are kept as doubles in `min` and `max`. `items` must not be null, since the
// checker and the reference dereference it without asking.
SchemaRef Array(SchemaRef items, std::size_t minCount, std::size_t maxCount, std::string title) {
    auto node = Make(SchemaNode::Type::Array, std::move(title));
    node->items = std::move(items);
    node->min = static_cast<double>(minCount);
    node->max = static_cast<double>(maxCount);
    return node;
}

// The entries keep the default title "a number", so a fault in one of them names just the range;
// `title` belongs to the list as a whole.
SchemaRef Numbers(std::size_t count, double min, double max, std::string title) {
    return Array(Number(min, max), count, count, std::move(title));
}

SchemaRef Object(std::vector<SchemaField> fields, std::string title) {
    auto node = Make(SchemaNode::Type::Object, std::move(title));
    node->fields = std::move(fields);
    return node;
}

// Put the alternatives in the order they should be tried: the checker takes the first whose JSON
// type fits.
SchemaRef AnyOf(std::vector<SchemaRef> alternatives, std::string title) {
    auto node = Make(SchemaNode::Type::AnyOf, std::move(title));
    node->alternatives = std::move(alternatives);
    return node;
}

// Nodes are const and shared, so the name goes on a copy and `node` itself stays unnamed wherever
// else it is used. The copy is shallow: its items, fields and alternatives are the same nodes.
SchemaRef Named(std::string name, SchemaRef node) {
    auto copy = std::make_shared<SchemaNode>(*node);
    copy->definition = std::move(name);
    return copy;
}

SchemaField Required(std::string name, SchemaRef node, std::string meaning) {
    return {std::move(name), std::move(node), true, nullptr, std::move(meaning)};
}

// The default is not checked against `node`; ValueOf returns it as it stands, so it has to be a
// value the node would pass, or null for none.
SchemaField Optional(std::string name, SchemaRef node, nlohmann::json defaultValue, std::string meaning) {
    return {std::move(name), std::move(node), false, std::move(defaultValue), std::move(meaning)};
}

}  // namespace schema
}  // namespace pindrow
