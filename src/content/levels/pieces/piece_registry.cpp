// The list of piece kinds.
#include "content/levels/pieces/piece_registry.h"

#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/chain_piece.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/bumper_piece.h"
#include "content/levels/pieces/coin_row_piece.h"
#include "content/levels/pieces/fog_piece.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/gem_piece.h"
#include "content/levels/pieces/goal_piece.h"
#include "content/levels/pieces/jet_piece.h"
#include "content/levels/pieces/level_end_piece.h"
#include "content/levels/pieces/muscle_row_piece.h"
#include "content/levels/pieces/obstacle_piece.h"
#include "content/levels/pieces/popper_piece.h"
#include "content/levels/pieces/riser_piece.h"
#include "content/levels/pieces/push_stage_piece.h"
#include "content/levels/pieces/run_out_piece.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/levels/pieces/slider_piece.h"
#include "content/levels/pieces/stairs_piece.h"
#include "content/levels/pieces/track_piece.h"

namespace pindrow {
namespace {

template <class Kind>
const PieceKind* One() {
    static const Kind kind;
    return &kind;
}

}  // namespace

const std::vector<const PieceKind*>& PieceRegistry::Kinds() {
    // Reading and building order. The track comes first; the order of the rest is the order in
    // which their objects are made, which the physics and the bot see.
    static const std::vector<const PieceKind*> kinds = {
        One<TrackPiece>(),
        One<SkyPiece>(),
        One<FogPiece>(),
        One<StairsPiece>(),
        One<GatePiece>(),
        One<MuscleRowPiece>(),
        One<CoinRowPiece>(),
        // The moving props come before the obstacle: they claim their own fail volumes for the bot.
        One<SliderPiece>(),
        One<RiserPiece>(),
        One<ChainPiece>(),
        One<GemPiece>(),
        One<PopperPiece>(),
        One<JetPiece>(),
        One<ObstaclePiece>(),
        One<BumperPiece>(),
        One<LevelEndPiece>(),
        One<GoalPiece>(),
        One<RunOutPiece>(),
        One<CannonPiece>(),
        One<ArmStagePiece>(),
        One<PushStagePiece>(),
    };
    return kinds;
}

const PieceKind* PieceRegistry::Find(std::string_view name) {
    for (const PieceKind* kind : Kinds()) {
        if (name == kind->Name()) return kind;
    }
    return nullptr;
}

}  // namespace pindrow
