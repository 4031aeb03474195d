#pragma once
// The economy formulas take the flags they read as a value; this reads them from the player's
// experiment group at the moment of the call, as every flag is read.
#include "data/economy_balance.h"

namespace Velmora {

EconomyFlags CurrentEconomyFlags();

}  // namespace Velmora
