// SchemaNode: one node of a content file's schema — what a JSON value must be (a number in a
// range, a choice of names, a colour, a list of at most N entries, an object of named fields) and
// the words used for it in fault messages and in the format reference. The field tables of the
// level pieces, the level file, the catalogue and the tuning file are trees of these; the
// checker, the Markdown reference and the JSON Schema are all read off the same tree.
// Leans on nlohmann-json (for default values) only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pindrow {

class SchemaNode;
// Nodes are shared and never change once built.
using SchemaRef = std::shared_ptr<const SchemaNode>;

// One named member of an object node.
struct SchemaField {
    std::string name;
    SchemaRef node;
    // A required field must be present; an optional one takes `defaultValue` when left out
    // (null: "left out means none").
    bool required = false;
    nlohmann::json defaultValue;
    // One line: what the value means.
    std::string meaning;
};

class SchemaNode {
public:
    enum class Type {
        Bool,     // true or false
        False,    // exactly false (an "off" alternative, as in "fog": false)
        Integer,  // a whole number in [min, max]
        Number,   // a finite number in [min, max]
        String,   // text of at most max characters
        Choice,   // one of `choices`
        Color,    // [r, g, b] or [r, g, b, a] in [0, 1]; with `choices`, also one of those names
        Array,    // a list of `items`, from min to max entries
        Object,   // named `fields`, nothing else
        AnyOf,    // one of `alternatives`, told apart by the JSON type of the value
    };

    Type type = Type::Bool;
    // How a fault message and the reference name the value ("a gate", "a distance along the track").
    std::string title;
    // Integer and Number: the allowed range. String: the longest length. Array: the entry counts.
    double min = 0.0;
    double max = 0.0;
    std::vector<std::string> choices;
    SchemaRef items;
    std::vector<SchemaField> fields;
    std::vector<SchemaRef> alternatives;
    // A name under which the reference describes the node once (a look, a colour, a pickup), and
    // the JSON Schema keeps it in $defs; empty: described where it is used.
    std::string definition;

    // The field called `name`, or nullptr.
    const SchemaField* Field(const std::string& name) const;
    // The member `name` of `object` (a value this node has passed), or the field's default when
    // it is left out (null when it has none).
    const nlohmann::json& ValueOf(const nlohmann::json& object, const std::string& name) const;
    // "a number in [0, 1]", "a whole number in [1, 200]", "one of hair, shortHair": the value's
    // type and range in words, for faults and the reference.
    std::string Expected() const;
};

// Builders of schema nodes: every range is closed and every list and text is bounded.
namespace schema {

SchemaRef Bool(std::string title = "true or false");
SchemaRef False(std::string title = "false");
SchemaRef Integer(double min, double max, std::string title = "a whole number");
SchemaRef Number(double min, double max, std::string title = "a number");
SchemaRef String(std::size_t maxLength, std::string title = "a string");
SchemaRef Choice(std::vector<std::string> choices, std::string title);
// A colour; `names` are the names it may be given instead of numbers (none: numbers only).
SchemaRef Color(std::vector<std::string> names = {}, std::string title = "a colour");
SchemaRef Array(SchemaRef items, std::size_t minCount, std::size_t maxCount, std::string title);
// `count` numbers in [min, max]: a point, an offset, a size.
SchemaRef Numbers(std::size_t count, double min, double max, std::string title);
SchemaRef Object(std::vector<SchemaField> fields, std::string title);
SchemaRef AnyOf(std::vector<SchemaRef> alternatives, std::string title);
// `node` described once under `name` in the reference and the JSON Schema.
SchemaRef Named(std::string name, SchemaRef node);

// Field shorthands: required, or optional with a default (null: none).
SchemaField Required(std::string name, SchemaRef node, std::string meaning);
SchemaField Optional(std::string name, SchemaRef node, nlohmann::json defaultValue, std::string meaning);

}  // namespace schema

// A number written shortly: 4.5, 0.01, 1000000, -2147483648.
std::string ShortNumber(double value);

}  // namespace pindrow
