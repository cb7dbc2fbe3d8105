// Checking a document against its schema, value by value.
#include "content/schema/schema_checker.h"

#include <cmath>
#include <utility>

#include "content/schema/json_describe.h"

namespace pindrow {

using nlohmann::json;

// Looks at the JSON type alone, never at ranges, lengths or names. A value of the right type but
// out of range therefore still picks its alternative, and Check then reports the range: 2.5 is
// taken by an Integer node here and refused by CheckNumber.
bool SchemaTakes(const SchemaNode& node, const json& value) {
    switch (node.type) {
        case SchemaNode::Type::Bool:
        case SchemaNode::Type::False: return value.is_boolean();
        case SchemaNode::Type::Integer:
        case SchemaNode::Type::Number: return value.is_number();
        case SchemaNode::Type::String:
        case SchemaNode::Type::Choice: return value.is_string();
        // A string fits only a colour that has names; for a numbers-only colour it is left to a
        // later alternative.
        case SchemaNode::Type::Color: return value.is_array() || (!node.choices.empty() && value.is_string());
        case SchemaNode::Type::Array: return value.is_array();
        case SchemaNode::Type::Object: return value.is_object();
        case SchemaNode::Type::AnyOf:
            for (const SchemaRef& a : node.alternatives) {
                if (SchemaTakes(*a, value)) return true;
            }
            return false;
    }
    return false;
}

// firstFault keeps the length of the list at the start, so Clean ignores faults that were already
// in it, such as those appended while the text was read.
SchemaChecker::SchemaChecker(const std::string& file, const JsonText& text, LevelFaults& faults)
    : file(file), text(text), faults(faults), firstFault(faults.size()) {}

// The braces fill LevelFault in the order of its fields. All four are strings, so a changed order
// would still build and mix up the words.
void SchemaChecker::Fault(const std::string& path, std::string expected, std::string found) {
    faults.push_back({file, path, std::move(expected), std::move(found)});
}

std::string SchemaChecker::Found(const json& value, const std::string& path) const {
    // In the document an overflowed number is just an infinity; its written form is found only by
    // its pointer, so `path` must be spelled as JsonPointer spells it.
    if (auto it = text.overflowed.find(path); it != text.overflowed.end()) {
        return "the number " + it->second + " (beyond the range of a double)";
    }
    return DescribeJson(value);
}

bool SchemaChecker::Clean(const std::string& path) const {
    for (std::size_t i = firstFault; i < faults.size(); ++i) {
        const std::string& p = faults[i].path;
        // The test for '/' keeps neighbours apart: for /gates/1, a fault at /gates/1/at counts,
        // while one at /gates/10 begins alike but has '0' in that place and does not.
        if (p == path || (p.size() > path.size() && p.compare(0, path.size(), path) == 0 && p[path.size()] == '/')) return false;
        // The empty path is the whole document, so one fault anywhere is enough.
        if (path.empty()) return false;
    }
    return true;
}

// Dispatches on the node's type and recurses through CheckObject, CheckArray and AnyOf. Bool and
// False leave the switch on a mismatch and share the fault at the end; the other types report
// their own and return.
bool SchemaChecker::Check(const json& value, const SchemaNode& node, const std::string& path) {
    switch (node.type) {
        case SchemaNode::Type::Bool:
            if (value.is_boolean()) return true;
            break;
        case SchemaNode::Type::False:
            // The type is tested first because get<bool> throws on a value that is not a boolean.
            if (value.is_boolean() && !value.get<bool>()) return true;
            break;
        case SchemaNode::Type::Integer:
        case SchemaNode::Type::Number: return CheckNumber(value, node, path);
        case SchemaNode::Type::String:
            if (value.is_string() && value.get_ref<const std::string&>().size() <= static_cast<std::size_t>(node.max)) return true;
            Fault(path, node.title + " (" + node.Expected() + ")", Found(value, path));
            return false;
        case SchemaNode::Type::Choice:
            if (value.is_string()) {
                for (const std::string& c : node.choices) {
                    if (c == value.get_ref<const std::string&>()) return true;
                }
            }
            Fault(path, node.title + " (" + node.Expected() + ")", Found(value, path));
            return false;
        case SchemaNode::Type::Color: return CheckColor(value, node, path);
        case SchemaNode::Type::Array: return CheckArray(value, node, path);
        case SchemaNode::Type::Object: return CheckObject(value, node, path);
        case SchemaNode::Type::AnyOf:
            for (const SchemaRef& a : node.alternatives) {
                // Only the first alternative of a fitting JSON type is tried, so the faults speak
                // of one alternative. The order matters: of two alternatives that take the same
                // JSON type, the second is never reached.
                if (SchemaTakes(*a, value)) return Check(value, *a, path);
            }
            Fault(path, node.title, Found(value, path));
            return false;
    }
    Fault(path, node.title, Found(value, path));
    return false;
}

bool SchemaChecker::CheckNumber(const json& value, const SchemaNode& node, const std::string& path) {
    const bool whole = node.type == SchemaNode::Type::Integer;
    // These are the default titles of the Number and Integer builders and must match them. Without
    // the test a fault would read "a number (a number in [0, 1])"; a title of its own goes in
    // front of the range instead.
    const bool generic = node.title == "a number" || node.title == "a whole number";
    const std::string expected = generic ? node.Expected() : node.title + " (" + node.Expected() + ")";
    // is_number_integer goes by how the number was written: 3 passes as a whole number, 3.0 does
    // not.
    if (!value.is_number() || (whole && !value.is_number_integer())) {
        Fault(path, expected, Found(value, path));
        return false;
    }
    const double d = value.get<double>();
    // Both bounds are allowed values. An overflowed number arrives as an infinity and fails here,
    // and Found then quotes it as it was written.
    if (std::isfinite(d) && d >= node.min && d <= node.max) return true;
    Fault(path, expected, Found(value, path));
    return false;
}

bool SchemaChecker::CheckColor(const json& value, const SchemaNode& node, const std::string& path) {
    if (value.is_string()) {
        for (const std::string& c : node.choices) {
            if (c == value.get_ref<const std::string&>()) return true;
        }
    }
    // A string that matched none of the names ends up here too, so it gets a single fault listing
    // everything the colour accepts.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        Fault(path, node.Expected(), Found(value, path));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& e = value[i];
        const std::string at = JsonPointer(path, i);
        // get<double> throws on a string or an object, so a component that is no number gets -1.0,
        // which is out of range as well.
        const double d = e.is_number() ? e.get<double>() : -1.0;
        if (!(e.is_number() && std::isfinite(d) && d >= 0.0 && d <= 1.0)) {
            // Each bad component is reported at its own pointer: [2, 0, "x"] under /sky gives
            // faults at /sky/0 and /sky/2.
            Fault(at, "a colour component: a number in [0, 1]", Found(e, at));
            ok = false;
        }
    }
    return ok;
}

// Goes over the members twice: first the document's keys, to find unknown ones, then the schema's
// fields, to find missing or faulty ones. One call thus reports both kinds.
bool SchemaChecker::CheckObject(const json& value, const SchemaNode& node, const std::string& path) {
    if (!value.is_object()) {
        Fault(path, node.title + " (an object)", Found(value, path));
        return false;
    }
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (node.Field(it.key())) continue;
        std::string known;
        for (const SchemaField& f : node.fields) known += (known.empty() ? "" : ", ") + f.name;
        Fault(JsonPointer(path, it.key()), "no such field (known here: " + known + ")", "a field \"" + it.key() + "\"");
        ok = false;
    }
    for (const SchemaField& f : node.fields) {
        auto it = value.find(f.name);
        const std::string at = JsonPointer(path, f.name);
        // Only an absent key counts as left out. A field written as null is present and fails in
        // Check, since no node type takes null.
        if (it == value.end()) {
            if (f.required) {
                Fault(at, f.node->title + " (missing field)");
                ok = false;
            }
            continue;
        }
        // Check stands to the left of && so that it runs even when `ok` is already false; the
        // other way round, the first fault would hide those of later fields.
        ok = Check(*it, *f.node, at) && ok;
    }
    return ok;
}

bool SchemaChecker::CheckArray(const json& value, const SchemaNode& node, const std::string& path) {
    if (!value.is_array()) {
        Fault(path, node.title + " (" + node.Expected() + ")", Found(value, path));
        return false;
    }
    const double n = static_cast<double>(value.size());
    // A wrong count ends the check before the entries are looked at, so an overlong list costs one
    // fault, not one per entry.
    if (n < node.min || n > node.max) {
        Fault(path, node.title + " (" + node.Expected() + ")", std::to_string(value.size()) + " entries");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) ok = Check(value[i], *node.items, JsonPointer(path, i)) && ok;
    return ok;
}

}  // namespace pindrow
