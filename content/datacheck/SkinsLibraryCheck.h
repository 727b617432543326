// The skins catalogue "Skins Library.json": every skin named once, of a known kind and rarity,
// with a preview, a non-negative cost and the art its kind needs; set names unique among all
// catalogue names; every set member and default a skin of the catalogue of the right kind,
// set members of the set's rarity; and the game's reader accepts the file.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckSkinsLibrary(const Context& context);

}  // namespace DataCheck
