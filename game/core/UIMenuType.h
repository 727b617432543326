// The menus of the main menu (the first five) and of the character scene.
#pragma once

enum class UIMenuType {
    Non = 0,
    Carrier = 1,
    CarrierMap = 2,
    Rivalry = 3,
    Lootboxes = 4,
    CharacterDevelopment = 5,
    Skills = 6,
    Equipment = 7,
    Skins = 8,
    Sets = 9,
    Helmets = 10,
    Suits = 11,
    Motorcycles = 12,
};
