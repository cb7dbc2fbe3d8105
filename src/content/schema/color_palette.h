// ColorPalette: the named colours content files may write instead of numbers ("pink", "blue",
// ...), and the reading of a colour value either way. Leans on glm and nlohmann-json.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace pindrow {

// The colour called `name`, or nothing for an unknown name.
std::optional<glm::vec4> PaletteColor(std::string_view name);
// Every name, in palette order.
std::vector<std::string> PaletteNames();
// A colour value the schema checker has passed: [r, g, b] (alpha 1), [r, g, b, a] or a name.
glm::vec4 ColorValue(const nlohmann::json& value);

}  // namespace pindrow
