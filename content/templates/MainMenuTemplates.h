// The main menu's sub-menus and panels, as the scene's controller instantiates them:
//
//   RivalryLockedMenu  "RivalryLocked": the lock, the mode's title and the level that opens it
//   LevelUpPanel       "LevelUpPanel": the new level, the paid money, diamonds and lootboxes,
//                      and "Panel/Collect", which closes it (as the back key does)
//   OptionsPanel       "OptionsPanel": "Shadow" and "Panel" with "Panel/Close" and one tile per
//                      option under "Panel/Buttons" ("Music", "Sound", "Fullscreen", "Rate",
//                      "Games", "Facebook", "Tutorial", "Privacy", "Nick")
//
// The career menu and the country maps are CareerTemplates', the chests menu LootboxTemplates'.
#pragma once
#include "engine/core/Runtime.h"

namespace content {

struct MainMenuTemplates {
    static engine::Template RivalryLockedMenu();
    static engine::Template LevelUpPanel();
    static engine::Template OptionsPanel();
};

}  // namespace content
