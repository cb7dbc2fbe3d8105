// The SAX reader behind ReadJsonText: nlohmann's document builder, with the path of the value
// being read kept alongside so that what goes wrong can say where.
#include "content/schema/json_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <type_traits>
#include <vector>

namespace pindrow {
namespace {

using nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Finds the number tokens outside strings whose value is beyond a double, counting every number
// token in document order, and blanks them to "0" (padded, so line and column of later text stay).
// Returns the document-order indices of the blanked numbers with their text.
std::map<std::size_t, std::string> BlankOverflows(std::string& text) {
    std::map<std::size_t, std::string> found;
    std::size_t number = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && NumberChar(text[end])) ++end;
            const std::string token = text.substr(i, end - i);
            errno = 0;
            const double value = std::strtod(token.c_str(), nullptr);
            if (errno == ERANGE && std::isinf(value)) {
                found.emplace(number, token);
                text.replace(i, token.size(), "0" + std::string(token.size() - 1, ' '));
            }
            ++number;
            i = end;
            continue;
        }
        ++i;
    }
    return found;
}

class PathBuilder : public DomBuilder {
public:
    PathBuilder(json& root, std::map<std::size_t, std::string> overflows, JsonText& out, const std::string& file,
                LevelFaults& faults)
        : DomBuilder(root, false), overflows(std::move(overflows)), out(out), file(file), faults(faults) {}

    bool null() { return Value() && DomBuilder::null(); }
    bool boolean(bool v) { return Value() && DomBuilder::boolean(v); }
    bool number_integer(json::number_integer_t v) { return Number() ? DomBuilder::number_integer(v) : Overflowed(); }
    bool number_unsigned(json::number_unsigned_t v) { return Number() ? DomBuilder::number_unsigned(v) : Overflowed(); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Number() ? DomBuilder::number_float(v, s) : Overflowed();
    }
    bool string(json::string_t& v) { return Value() && DomBuilder::string(v); }
    bool binary(json::binary_t& v) { return Value() && DomBuilder::binary(v); }

    bool start_object(std::size_t n) {
        if (!Value() || !Deeper()) return false;
        frames.push_back({true, 0, {}, {}});
        return DomBuilder::start_object(n);
    }
    bool key(json::string_t& k) {
        Frame& f = frames.back();
        if (!f.keys.insert(k).second) {
            faults.push_back({file, JsonPointer(Path(frames.size() - 1), k), "each key once in an object", "the key \"" + k + "\" again"});
        }
        f.key = k;
        return DomBuilder::key(k);
    }
    bool end_object() {
        frames.pop_back();
        return DomBuilder::end_object();
    }
    bool start_array(std::size_t n) {
        if (!Value() || !Deeper()) return false;
        frames.push_back({false, 0, {}, {}});
        return DomBuilder::start_array(n);
    }
    bool end_array() {
        frames.pop_back();
        return DomBuilder::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        syntaxError = e.what();
        if constexpr (std::is_same_v<Exception, nlohmann::detail::parse_error>) stopByte = e.byte;
        return DomBuilder::parse_error(0, "", e);
    }

    std::string syntaxError;
    // The byte (counted from 1) the reader stopped at; 0 when not known.
    std::size_t stopByte = 0;
    bool tooDeep = false;

private:
    struct Frame {
        bool object;
        std::size_t next;
        std::string key;
        std::set<std::string> keys;
    };

    // Called as each value begins: an array's entry takes the next index.
    bool Value() {
        if (!frames.empty() && !frames.back().object) ++frames.back().next;
        return true;
    }
    // Counts the number; false when it is one that was blanked.
    bool Number() {
        Value();
        return overflows.find(numbers++) == overflows.end();
    }
    bool Overflowed() {
        out.overflowed.emplace(Path(), overflows[numbers - 1]);
        return DomBuilder::number_float(HUGE_VAL, "");
    }
    bool Deeper() {
        if (static_cast<int>(frames.size()) < kMaxJsonDepth) return true;
        tooDeep = true;
        faults.push_back({file, Path(), "a document nested at most " + std::to_string(kMaxJsonDepth) + " deep",
                          "a deeper nesting"});
        return false;
    }
    // The path of the value being read, through the first `depth` open containers (all of them
    // when left out).
    std::string Path(std::size_t depth = static_cast<std::size_t>(-1)) const {
        std::string path;
        for (std::size_t i = 0; i < frames.size() && i < depth; ++i) {
            const Frame& f = frames[i];
            path = f.object ? JsonPointer(path, f.key) : JsonPointer(path, f.next == 0 ? 0 : f.next - 1);
        }
        return path;
    }

    std::vector<Frame> frames;
    std::map<std::size_t, std::string> overflows;
    std::size_t numbers = 0;
    JsonText& out;
    const std::string& file;
    LevelFaults& faults;
};

// "syntax error while parsing value - invalid literal; last read: 'tru,'" out of the library's
// message, which also carries its own error code.
std::string Reason(const std::string& what) {
    const std::size_t at = what.find("syntax error");
    if (at != std::string::npos) return what.substr(at);
    const std::size_t colon = what.rfind(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string JsonPointer(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return path + "/" + escaped;
}

std::string JsonPointer(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

std::optional<JsonText> ReadJsonText(std::string_view textIn, const std::string& file, LevelFaults& faults) {
    std::string text(textIn);
    JsonText out;
    PathBuilder builder(out.root, BlankOverflows(text), out, file, faults);
    const bool ok = json::sax_parse(text, &builder);
    if (ok) return out;
    if (builder.tooDeep) return std::nullopt;
    // The line and column of the fault, counted here from the byte the reader stopped at.
    const std::size_t stop = builder.stopByte == 0 ? text.size() : builder.stopByte;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < stop && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    faults.push_back({file, "", "a JSON document (syntax error at line " + std::to_string(line) + ", column " +
                                    std::to_string(column) + ": " + Reason(builder.syntaxError) + ")", ""});
    return std::nullopt;
}

}  // namespace pindrow
