// A rider's four skins by name, as a replay keeps them, and back from the skins catalogue.
#pragma once
#include <array>
#include <string>

#include "game/economy/RaceParticipantSkinData.h"

namespace ReplaySkins {

std::array<std::string, 4> Names(const RaceParticipantSkinData& skins);
// Skins the catalogue no longer has (or no catalogue) stay empty: the rider keeps the look of
// the bike's template.
RaceParticipantSkinData FromNames(const std::array<std::string, 4>& names);

}  // namespace ReplaySkins
