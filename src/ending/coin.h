// Coin: marks a coin object. It has no behaviour of its own: CoinsCollect recognises coins by
// their layer. Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class Coin : public Behaviour<Coin> {};

}  // namespace pindrow
