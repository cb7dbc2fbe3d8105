// The level file parser: walks the JSON document field by field, converts what it finds and
// records one fault for every value that is missing, of the wrong type or out of range.
#include "content/levels/level_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/schema/json_describe.h"
#include "content/levels/track_path.h"

namespace pindrow {
namespace {

using nlohmann::json;

constexpr int kDefaultCurveSamples = 8;
constexpr int kMaxCurveSamples = 64;
constexpr int kMaxRowCount = 200;

struct PaletteEntry {
    std::string_view name;
    glm::vec4 color;
};

constexpr std::array<PaletteEntry, 7> kPalette = {{
    {"pink", {1.0f, 0.45f, 0.75f, 1.0f}},
    {"blue", {0.25f, 0.55f, 1.0f, 1.0f}},
    {"blonde", {1.0f, 0.85f, 0.35f, 1.0f}},
    {"black", {0.12f, 0.12f, 0.14f, 1.0f}},
    {"red", {0.9f, 0.22f, 0.18f, 1.0f}},
    {"green", {0.35f, 0.85f, 0.45f, 1.0f}},
    {"purple", {0.6f, 0.35f, 0.95f, 1.0f}},
}};

constexpr std::array<std::string_view, 3> kHairTypeNames = {"LongHair", "ShortHair", "LesbianHair"};

std::string Join(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return path + "/" + escaped;
}
std::string Join(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

class Reader {
public:
    Reader(const std::string& file, LevelFaults& faults) : file(file), faults(faults) {}

    void Fault(const std::string& path, std::string expected, std::string found = "") {
        faults.push_back({file, path, std::move(expected), std::move(found)});
    }
    void Wrong(const std::string& path, std::string expected, const json& found) {
        Fault(path, std::move(expected), DescribeJson(found));
    }

    // The member `key` of `object`; a fault (and nullptr) when it is missing and required.
    const json* Member(const json& object, const std::string& path, std::string_view key, bool required,
                       const char* what) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fault(Join(path, key), std::string(what) + " (missing field)");
            return nullptr;
        }
        return &*it;
    }

    // Reports members of `object` that the format does not know (typing mistakes, mostly).
    void KnownKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
            std::string list;
            for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            Fault(Join(path, it.key()), "no such field (known here: " + list + ")", "a field \"" + it.key() + "\"");
        }
    }

    bool Object(const json& value, const std::string& path, const char* what) {
        if (value.is_object()) return true;
        Wrong(path, std::string(what) + " (an object)", value);
        return false;
    }

    std::optional<bool> Bool(const json& object, const std::string& path, std::string_view key, bool required,
                             bool fallback) {
        const json* v = Member(object, path, key, required, "true or false");
        if (!v) return required ? std::nullopt : std::optional<bool>(fallback);
        if (!v->is_boolean()) {
            Wrong(Join(path, key), "true or false", *v);
            return std::nullopt;
        }
        return v->get<bool>();
    }

    std::optional<float> Number(const json& object, const std::string& path, std::string_view key, bool required,
                                float fallback, float min = -1e9f, float max = 1e9f) {
        const json* v = Member(object, path, key, required, "a number");
        if (!v) return required ? std::nullopt : std::optional<float>(fallback);
        return NumberValue(*v, Join(path, key), min, max);
    }

    std::optional<float> NumberValue(const json& v, const std::string& path, float min, float max) {
        if (!v.is_number()) {
            Wrong(path, "a number", v);
            return std::nullopt;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Wrong(path, "a number in [" + Short(min) + ", " + Short(max) + "]", v);
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    std::optional<int32_t> Integer(const json& object, const std::string& path, std::string_view key, bool required,
                                   int32_t fallback, int32_t min, int32_t max) {
        const json* v = Member(object, path, key, required, "a whole number");
        if (!v) return required ? std::nullopt : std::optional<int32_t>(fallback);
        if (!v->is_number_integer()) {
            Wrong(Join(path, key), "a whole number", *v);
            return std::nullopt;
        }
        const int64_t i = v->get<int64_t>();
        if (i < min || i > max) {
            Wrong(Join(path, key), "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]", *v);
            return std::nullopt;
        }
        return static_cast<int32_t>(i);
    }

    std::optional<std::string> String(const json& object, const std::string& path, std::string_view key,
                                      bool required) {
        const json* v = Member(object, path, key, required, "a string");
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            Wrong(Join(path, key), "a string", *v);
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    // A colour: [r, g, b] or [r, g, b, a] with every number in [0, 1], or a palette name.
    std::optional<glm::vec4> Color(const json& v, const std::string& path) {
        static const std::string expected =
            "a colour: [r, g, b] or [r, g, b, a] with numbers in [0, 1], or one of pink, blue, blonde, black, red, "
            "green, purple";
        if (v.is_string()) {
            if (auto c = PaletteColor(v.get<std::string>())) return c;
            Wrong(path, expected, v);
            return std::nullopt;
        }
        if (!v.is_array() || v.size() < 3 || v.size() > 4) {
            Wrong(path, expected, v);
            return std::nullopt;
        }
        glm::vec4 c{1.0f};
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& e = v[i];
            if (!e.is_number()) {
                Wrong(Join(path, i), "a colour component: a number in [0, 1]", e);
                ok = false;
                continue;
            }
            const double d = e.get<double>();
            if (!(d >= 0.0 && d <= 1.0)) {
                Wrong(Join(path, i), "a colour component in [0, 1]", e);
                ok = false;
                continue;
            }
            c[static_cast<int>(i)] = static_cast<float>(d);
        }
        return ok ? std::optional<glm::vec4>(c) : std::nullopt;
    }

    std::optional<glm::vec4> ColorMember(const json& object, const std::string& path, std::string_view key,
                                         bool required) {
        const json* v = Member(object, path, key, required, "a colour");
        if (!v) return std::nullopt;
        return Color(*v, Join(path, key));
    }

    // A point on the ground: [x, z].
    std::optional<glm::vec2> Point(const json& v, const std::string& path) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Wrong(path, "a point [x, z] of two numbers", v);
            return std::nullopt;
        }
        const double x = v[0].get<double>(), z = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > 1e6 || std::abs(z) > 1e6) {
            Wrong(path, "a point [x, z] within 1000000 of the origin", v);
            return std::nullopt;
        }
        return glm::vec2(static_cast<float>(x), static_cast<float>(z));
    }

    // An array member, or nullptr (with a fault when it is there but not an array).
    const json* Array(const json& object, const std::string& path, std::string_view key, bool required,
                      const char* what) {
        const json* v = Member(object, path, key, required, what);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Wrong(Join(path, key), what, *v);
            return nullptr;
        }
        return v;
    }

    static std::string Short(float v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const std::string& file;
    LevelFaults& faults;
};

LevelSky ReadSky(Reader& r, const json& root) {
    LevelSky sky;
    const json* v = r.Member(root, "", "sky", true, "the sky: an object with top and bottom colours");
    if (!v || !r.Object(*v, "/sky", "the sky")) return sky;
    r.KnownKeys(*v, "/sky", {"top", "middle", "bottom"});
    if (auto c = r.ColorMember(*v, "/sky", "top", true)) sky.top = *c;
    if (auto c = r.ColorMember(*v, "/sky", "bottom", true)) sky.bottom = *c;
    if (v->contains("middle")) sky.middle = r.ColorMember(*v, "/sky", "middle", false);
    return sky;
}

LevelFog ReadFog(Reader& r, const json& root) {
    LevelFog fog;
    const json* v = r.Member(root, "", "fog", false, "");
    if (!v || (v->is_boolean() && !v->get<bool>())) return fog;
    if (!v->is_object()) {
        r.Wrong("/fog", "false or an object with color, start and end", *v);
        return fog;
    }
    r.KnownKeys(*v, "/fog", {"color", "start", "end"});
    fog.enabled = true;
    if (auto c = r.ColorMember(*v, "/fog", "color", true)) fog.color = *c;
    auto start = r.Integer(*v, "/fog", "start", true, 200, 0, 100000);
    auto end = r.Integer(*v, "/fog", "end", true, 2000, 0, 100000);
    if (start) fog.start = *start;
    if (end) fog.end = *end;
    if (start && end && *end <= *start) {
        r.Fault("/fog/end", "a distance greater than fog start (" + std::to_string(*start) + ")",
                "the number " + std::to_string(*end));
    }
    return fog;
}

LevelLook ReadLook(Reader& r, const json& root, std::string_view key) {
    LevelLook look;
    const std::string path = "/" + std::string(key);
    const json* v = r.Member(root, "", key, true, "a look: man, hairType, muscle, saya, heels, hairColor");
    if (!v || !r.Object(*v, path, "a look")) return look;
    r.KnownKeys(*v, path, {"man", "hairType", "muscle", "saya", "heels", "hairColor"});
    if (auto b = r.Bool(*v, path, "man", true, true)) look.man = *b;
    if (auto b = r.Bool(*v, path, "muscle", true, false)) look.muscle = *b;
    if (auto b = r.Bool(*v, path, "saya", true, false)) look.saya = *b;
    if (auto b = r.Bool(*v, path, "heels", true, false)) look.heels = *b;
    if (const json* h = r.Member(*v, path, "hairType", true, "a hair type: LongHair, ShortHair or LesbianHair")) {
        auto it = h->is_string() ? std::find(kHairTypeNames.begin(), kHairTypeNames.end(), h->get<std::string>())
                                 : kHairTypeNames.end();
        if (it == kHairTypeNames.end()) {
            r.Wrong(path + "/hairType", "a hair type: LongHair, ShortHair or LesbianHair", *h);
        } else {
            look.hairType = static_cast<int32_t>(it - kHairTypeNames.begin());
        }
    }
    if (auto c = r.ColorMember(*v, path, "hairColor", true)) look.hairColor = *c;
    return look;
}

// Points and sampled quadratic curves, in walking order.
std::vector<glm::vec2> ReadTrack(Reader& r, const json& root) {
    std::vector<glm::vec2> points;
    const json* track = r.Member(root, "", "track", true, "the track: an object with waypoints");
    if (!track || !r.Object(*track, "/track", "the track")) return points;
    r.KnownKeys(*track, "/track", {"waypoints"});
    const json* list = r.Array(*track, "/track", "waypoints", true,
                               "a list of waypoints: points [x, z] or curves {via, to, samples}");
    if (!list) return points;
    bool broken = false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& w = (*list)[i];
        const std::string path = Join("/track/waypoints", i);
        if (w.is_array()) {
            if (auto p = r.Point(w, path)) points.push_back(*p);
            else broken = true;
            continue;
        }
        if (!w.is_object()) {
            r.Wrong(path, "a waypoint: a point [x, z] or a curve {via, to, samples}", w);
            broken = true;
            continue;
        }
        r.KnownKeys(w, path, {"via", "to", "samples"});
        if (points.empty()) {
            r.Fault(path, "a point [x, z] first: a curve starts from the waypoint before it", "a curve");
            broken = true;
            continue;
        }
        const json* via = r.Member(w, path, "via", true, "the curve's control point [x, z]");
        const json* to = r.Member(w, path, "to", true, "the curve's end point [x, z]");
        auto samples = r.Integer(w, path, "samples", false, kDefaultCurveSamples, 1, kMaxCurveSamples);
        std::optional<glm::vec2> c = via ? r.Point(*via, path + "/via") : std::nullopt;
        std::optional<glm::vec2> e = to ? r.Point(*to, path + "/to") : std::nullopt;
        if (!c || !e || !samples) {
            broken = true;
            continue;
        }
        const glm::vec2 a = points.back();
        for (int s = 1; s <= *samples; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(*samples);
            const float u = 1.0f - t;
            points.push_back(u * u * a + 2.0f * u * t * *c + t * t * *e);
        }
    }
    if (!broken && points.size() < 2) {
        r.Fault("/track/waypoints", "at least two waypoints", std::to_string(points.size()));
    }
    return points;
}

// A distance along the track, checked against its length once that is known.
std::optional<float> ReadAt(Reader& r, const json& object, const std::string& path, float length, bool trackOk,
                            const char* what) {
    const json* v = r.Member(object, path, "at", true, "a distance along the track");
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        r.Wrong(path + "/at", "a distance along the track (a number)", *v);
        return std::nullopt;
    }
    const double d = v->get<double>();
    if (trackOk && !(d >= 0.0 && d <= length)) {
        r.Wrong(path + "/at", std::string(what) + " on the track: a distance in [0, " + Reader::Short(length) + "]", *v);
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// A sideways offset whose object (half as wide as `halfSize`) stays on the track.
std::optional<float> ReadX(Reader& r, const json& object, const std::string& path, float halfSize) {
    const float limit = kTrackHalfWidth - halfSize;
    return r.Number(object, path, "x", false, 0.0f, -limit, limit);
}

GatePickup ReadPickup(Reader& r, const json& v, const std::string& path, bool& ok) {
    GatePickup p;
    if (!r.Object(v, path, "a pickup with a kind")) {
        ok = false;
        return p;
    }
    r.KnownKeys(v, path, {"kind", "color"});
    bool known = false;
    if (const json* k = r.Member(v, path, "kind", true, "a pickup kind")) {
        std::optional<PickupKind> kind = k->is_string() ? PickupKindFromName(k->get<std::string>()) : std::nullopt;
        if (!kind) {
            r.Wrong(path + "/kind", "a pickup kind (one of " + std::string(PickupKindNameList()) + ")", *k);
            ok = false;
        } else {
            p.kind = *kind;
            known = true;
        }
    } else {
        ok = false;
    }
    if (v.contains("color")) {
        p.color = r.ColorMember(v, path, "color", false);
        if (!p.color) ok = false;
    } else if (known && IsHairKind(p.kind)) {
        r.Fault(path + "/color", "the hair colour this pickup gives (missing field)");
        ok = false;
    }
    return p;
}

void ReadGates(Reader& r, const json& root, LevelFile& level, float length, bool trackOk) {
    const json* list = r.Array(root, "", "gates", false, "a list of gates");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& g = (*list)[i];
        const std::string path = Join("/gates", i);
        if (!r.Object(g, path, "a gate")) continue;
        r.KnownKeys(g, path, {"at", "choice", "pickups"});
        LevelGate gate;
        bool ok = true;
        auto at = ReadAt(r, g, path, length, trackOk, "a gate");
        auto choice = r.Bool(g, path, "choice", false, false);
        ok = at && choice;
        if (const json* pickups = r.Array(g, path, "pickups", true, "a list of 2 or 3 pickups")) {
            if (pickups->size() < 2 || pickups->size() > 3) {
                r.Fault(path + "/pickups", "2 or 3 pickups side by side", std::to_string(pickups->size()) + " pickups");
                ok = false;
            }
            for (std::size_t k = 0; k < pickups->size(); ++k) {
                gate.pickups.push_back(ReadPickup(r, (*pickups)[k], Join(path + "/pickups", k), ok));
            }
        } else {
            ok = false;
        }
        if (!ok) continue;
        gate.at = *at;
        gate.choice = *choice;
        level.gates.push_back(std::move(gate));
    }
}

void ReadRows(Reader& r, const json& root, std::string_view key, float defaultSpacing, std::vector<LevelRow>& out,
              float length, bool trackOk) {
    const std::string base = "/" + std::string(key);
    const json* list = r.Array(root, "", key, false, "a list of rows");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        const std::string path = Join(base, i);
        if (!r.Object(v, path, "a row")) continue;
        r.KnownKeys(v, path, {"at", "x", "count", "spacing"});
        auto at = ReadAt(r, v, path, length, trackOk, "a row");
        auto x = ReadX(r, v, path, 0.5f);
        auto count = r.Integer(v, path, "count", true, 1, 1, kMaxRowCount);
        auto spacing = r.Number(v, path, "spacing", false, defaultSpacing, 0.5f, 100.0f);
        if (!at || !x || !count || !spacing) continue;
        const float last = *at + *spacing * static_cast<float>(*count - 1);
        if (trackOk && last > length) {
            r.Fault(path + "/count", "a row that ends on the track (its last object would stand at " +
                                         Reader::Short(last) + ", past the end at " + Reader::Short(length) + ")",
                    "the number " + std::to_string(*count));
            continue;
        }
        out.push_back({*at, *x, *count, *spacing});
    }
}

void ReadObstacles(Reader& r, const json& root, LevelFile& level, float length, bool trackOk) {
    const json* list = r.Array(root, "", "obstacles", false, "a list of fail obstacles");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        const std::string path = Join("/obstacles", i);
        if (!r.Object(v, path, "an obstacle")) continue;
        r.KnownKeys(v, path, {"at", "x", "width"});
        auto at = ReadAt(r, v, path, length, trackOk, "an obstacle");
        auto width = r.Number(v, path, "width", false, 3.0f, 0.5f, 2.0f * kTrackHalfWidth);
        auto x = width ? ReadX(r, v, path, *width * 0.5f) : std::nullopt;
        if (!at || !x || !width) continue;
        level.obstacles.push_back({*at, *x, *width});
    }
}

std::optional<LevelRunOut> ReadRunOut(Reader& r, const json& root, float length, bool trackOk) {
    const json* v = r.Member(root, "", "runOut", false, "");
    if (!v || !r.Object(*v, "/runOut", "the run-out")) return std::nullopt;
    const std::string path = "/runOut";
    r.KnownKeys(*v, path, {"at", "maxX", "minX", "minDz", "maxDz", "maxZ", "minScale", "maxScale", "minMultipl",
                           "maxMultipl", "colors"});
    LevelRunOut s;
    bool ok = true;
    auto take = [&](std::optional<float> got, float& into) {
        if (got) into = *got;
        else ok = false;
    };
    auto at = ReadAt(r, *v, path, length, trackOk, "the run-out");
    take(r.Number(*v, path, "maxX", false, s.maxX, 0.0f, 50.0f), s.maxX);
    take(r.Number(*v, path, "minX", false, s.minX, 0.0f, 50.0f), s.minX);
    take(r.Number(*v, path, "minDz", true, s.minDz, 0.1f, 1000.0f), s.minDz);
    take(r.Number(*v, path, "maxDz", true, s.maxDz, 0.1f, 1000.0f), s.maxDz);
    take(r.Number(*v, path, "maxZ", true, s.maxZ, 0.0f, 10000.0f), s.maxZ);
    take(r.Number(*v, path, "minScale", false, s.minScale, 0.0f, 100.0f), s.minScale);
    take(r.Number(*v, path, "maxScale", false, s.maxScale, 0.0f, 100.0f), s.maxScale);
    auto minM = r.Integer(*v, path, "minMultipl", false, s.minMultipl, 0, 1000);
    auto maxM = r.Integer(*v, path, "maxMultipl", false, s.maxMultipl, 1, 1000);
    if (minM) s.minMultipl = *minM;
    if (maxM) s.maxMultipl = *maxM;
    ok = ok && at && minM && maxM;
    if (ok && s.minDz > s.maxDz) {
        r.Fault(path + "/maxDz", "a gap at least minDz (" + Reader::Short(s.minDz) + ")",
                "the number " + Reader::Short(s.maxDz));
        ok = false;
    }
    if (ok && s.minX > s.maxX) {
        r.Fault(path + "/maxX", "an offset at least minX (" + Reader::Short(s.minX) + ")",
                "the number " + Reader::Short(s.maxX));
        ok = false;
    }
    if (ok && s.minMultipl > s.maxMultipl) {
        r.Fault(path + "/maxMultipl", "a value at least minMultipl (" + std::to_string(s.minMultipl) + ")",
                "the number " + std::to_string(s.maxMultipl));
        ok = false;
    }
    if (const json* colors = r.Array(*v, path, "colors", true, "a list of at least one step colour")) {
        if (colors->empty()) {
            r.Fault(path + "/colors", "at least one step colour", "an empty list");
            ok = false;
        }
        for (std::size_t i = 0; i < colors->size(); ++i) {
            if (auto c = r.Color((*colors)[i], Join(path + "/colors", i))) s.colors.push_back(*c);
            else ok = false;
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    s.at = *at;
    if (trackOk && s.at + s.Extent() > length) {
        r.Fault(path + "/at", "a run-out that ends on the track (it reaches " + Reader::Short(s.at + s.Extent()) +
                                  ", the track ends at " + Reader::Short(length) + ")",
                "the number " + Reader::Short(s.at));
        return std::nullopt;
    }
    return s;
}

}  // namespace

float LevelRunOut::Extent() const { return std::max(maxZ, 20.0f) + 2.0f * maxDz + 7.5f; }

float LevelFile::TrackLength() const { return TrackPath(waypoints).Length(); }

std::optional<glm::vec4> PaletteColor(std::string_view name) {
    for (const PaletteEntry& e : kPalette) {
        if (e.name == name) return e.color;
    }
    return std::nullopt;
}

std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file, LevelFaults& faults) {
    const std::size_t before = faults.size();
    Reader r(file, faults);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        r.Fault("", std::string("a JSON document (") + e.what() + ")");
        return std::nullopt;
    }
    if (!r.Object(root, "", "a level")) return std::nullopt;
    r.KnownKeys(root, "", {"schema", "name", "sky", "fog", "startLook", "targetLook", "track", "gates", "muscleRows",
                           "coins", "obstacles", "levelEnd", "goal", "runOut"});

    LevelFile level;
    level.file = file;
    if (auto schema = r.Integer(root, "", "schema", true, kLevelSchema, 0, 1 << 30)) {
        if (*schema != kLevelSchema) {
            r.Fault("/schema", "schema " + std::to_string(kLevelSchema) + " (the version this game reads)",
                    "the number " + std::to_string(*schema));
        }
        level.schema = *schema;
    }
    if (auto name = r.String(root, "", "name", true)) level.name = *name;
    level.sky = ReadSky(r, root);
    level.fog = ReadFog(r, root);
    level.startLook = ReadLook(r, root, "startLook");
    level.targetLook = ReadLook(r, root, "targetLook");

    const std::size_t beforeTrack = faults.size();
    level.waypoints = ReadTrack(r, root);
    // Distances are checked against the track only when the track itself is sound.
    const bool trackOk = faults.size() == beforeTrack && level.waypoints.size() >= 2;
    const float length = trackOk ? TrackPath(level.waypoints).Length() : 0.0f;

    ReadGates(r, root, level, length, trackOk);
    ReadRows(r, root, "muscleRows", 3.0f, level.muscleRows, length, trackOk);
    ReadRows(r, root, "coins", 2.0f, level.coins, length, trackOk);
    ReadObstacles(r, root, level, length, trackOk);
    if (const json* end = r.Member(root, "", "levelEnd", false, "")) {
        if (r.Object(*end, "/levelEnd", "the level-end arch")) {
            r.KnownKeys(*end, "/levelEnd", {"at"});
            level.levelEnd = ReadAt(r, *end, "/levelEnd", length, trackOk, "the level-end arch");
        }
    }
    if (const json* goal = r.Member(root, "", "goal", true, "the goal marker: an object with at")) {
        if (r.Object(*goal, "/goal", "the goal marker")) {
            r.KnownKeys(*goal, "/goal", {"at"});
            if (auto at = ReadAt(r, *goal, "/goal", length, trackOk, "the goal marker")) level.goal = *at;
        }
    }
    level.runOut = ReadRunOut(r, root, length, trackOk);

    if (faults.size() != before) return std::nullopt;
    return level;
}

}  // namespace pindrow
