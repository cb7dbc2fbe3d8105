// The named colours.
#include "content/schema/color_palette.h"

#include <array>

namespace pindrow {
namespace {

struct PaletteEntry {
    std::string_view name;
    glm::vec4 color;
};

// The size is written out, so it must change with the list: too many entries do not compile, and
// too few leave blank ones at the end.
constexpr std::array<PaletteEntry, 7> kPalette = {{
    {"pink", {1.0f, 0.45f, 0.75f, 1.0f}},
    {"blue", {0.25f, 0.55f, 1.0f, 1.0f}},
    {"blonde", {1.0f, 0.85f, 0.35f, 1.0f}},
    {"black", {0.12f, 0.12f, 0.14f, 1.0f}},
    {"red", {0.9f, 0.22f, 0.18f, 1.0f}},
    {"green", {0.35f, 0.85f, 0.45f, 1.0f}},
    {"purple", {0.6f, 0.35f, 0.95f, 1.0f}},
}};

}  // namespace

std::optional<glm::vec4> PaletteColor(std::string_view name) {
    for (const PaletteEntry& e : kPalette) {
        // The match is exact, including case, so "Pink" is not found.
        if (e.name == name) return e.color;
    }
    return std::nullopt;
}

std::vector<std::string> PaletteNames() {
    std::vector<std::string> names;
    for (const PaletteEntry& e : kPalette) names.emplace_back(e.name);
    return names;
}

glm::vec4 ColorValue(const nlohmann::json& value) {
    // An unknown name becomes opaque white.
    if (value.is_string()) return PaletteColor(value.get<std::string>()).value_or(glm::vec4(1.0f));
    glm::vec4 c{1.0f};
    // Starts from white, so [1, 0, 0] keeps alpha 1; entries past the fourth are ignored.
    for (std::size_t i = 0; i < value.size() && i < 4; ++i) c[static_cast<int>(i)] = value[i].get<float>();
    return c;
}

}  // namespace pindrow
