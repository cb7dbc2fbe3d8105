// Names of the pickup kinds as level files spell them.
#include "content/levels/pickup_kind.h"

namespace pindrow {
namespace {

// Indexed by the kind's number, so the order must match the enum.
constexpr std::array<std::string_view, kPickupKindCount> kNames = {
    "hair",      "shortHair", "lesbianHair", "skirt",   "jeans",    "muscle",
    "loseMuscle", "levelEnd", "highHeels",   "sneaker", "eggplant", "peach",
};

}  // namespace

std::string_view PickupKindName(PickupKind kind) {
    const int i = static_cast<int>(kind);
    // The range is tested before indexing: 11 gives "peach", while -1 or 12 gives "?".
    return i >= 0 && i < kPickupKindCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("?");
}

// The match is exact, case included: "skirt" is found at 3, "Skirt" gives nothing.
std::optional<PickupKind> PickupKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<PickupKind>(i);
    }
    return std::nullopt;
}

std::string_view PickupKindNameList() {
    // Written out separately from kNames, so a changed name must be edited in both.
    return "hair, shortHair, lesbianHair, skirt, jeans, muscle, loseMuscle, levelEnd, highHeels, sneaker, "
           "eggplant, peach";
}

}  // namespace pindrow
