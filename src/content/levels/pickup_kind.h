// PickupKind: the twelve kinds of track pickup, one per pickup layer of the character manager, in
// the order the models test them. Names are the ones level files use. No dependencies.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pindrow {

enum class PickupKind : int {
    Hair = 0,
    ShortHair,
    LesbianHair,
    Skirt,
    Jeans,
    Muscle,
    LoseMuscle,
    LevelEnd,
    HighHeels,
    Sneaker,
    Eggplant,
    Peach,
};

constexpr int kPickupKindCount = 12;

// Every kind, in mask-test order.
constexpr std::array<PickupKind, kPickupKindCount> kAllPickupKinds = {
    PickupKind::Hair,     PickupKind::ShortHair, PickupKind::LesbianHair, PickupKind::Skirt,
    PickupKind::Jeans,    PickupKind::Muscle,    PickupKind::LoseMuscle,  PickupKind::LevelEnd,
    PickupKind::HighHeels, PickupKind::Sneaker,  PickupKind::Eggplant,    PickupKind::Peach,
};

// The name a level file uses for the kind ("hair", "shortHair", ... "peach").
std::string_view PickupKindName(PickupKind kind);
// The kind a level file names, or nothing for an unknown name.
std::optional<PickupKind> PickupKindFromName(std::string_view name);
// The names of all kinds, comma separated, for fault messages.
std::string_view PickupKindNameList();
// True for the three hair kinds, whose pickups carry the hair colour they give.
constexpr bool IsHairKind(PickupKind kind) {
    return kind == PickupKind::Hair || kind == PickupKind::ShortHair || kind == PickupKind::LesbianHair;
}

}  // namespace pindrow
