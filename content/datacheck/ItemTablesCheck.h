// The item icon and model tables "Items/ItemsSprites.json" and "Items/ItemsTemplates.json":
// readable by the game, known kinds, no empty names, positive icon scales, an icon for every
// kind and a model for every kind a lootbox can hold.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

std::string CheckItemTables(const Context& context);

}  // namespace DataCheck
