// PieceRegistry: every kind of level piece, in the order the level reader reads them and the
// template builder builds them (the track first: every distance is measured along it). To add a
// kind, add one line to the list in piece_registry.cpp (see piece_kind.h). Leans on every kind.
#pragma once

#include <string_view>
#include <vector>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

class PieceRegistry {
public:
    // Every kind, track first; the kinds live for the whole program.
    static const std::vector<const PieceKind*>& Kinds();
    // The kind of that name ("gate"), or nullptr.
    static const PieceKind* Find(std::string_view name);
};

}  // namespace pindrow
