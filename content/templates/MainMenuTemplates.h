// The main menu's sub-menus and panels, as the scene's controller instantiates them:
//
//   CareerMenu         "CareerMenu": the title, what the career holds, and one card per country
//                      ("Countries/Country<worldID>") that opens its map
//   CountryMapMenu     "CountryMapMenu": one country's flag, name, stars and what its map holds
//   RivalryLockedMenu  "RivalryLocked": the lock, the mode's title and the level that opens it
//   ChestsMenu         "ChestsMenu": the three chests and what the chests menu holds
//   LevelUpPanel       "LevelUpPanel": the new level, the paid money, diamonds and lootboxes,
//                      and "Panel/Collect", which closes it (as the back key does)
//   OptionsPanel       "OptionsPanel": "Shadow" and "Panel" with "Panel/Close" and one tile per
//                      option under "Panel/Buttons" ("Music", "Sound", "Fullscreen", "Rate",
//                      "Games", "Facebook", "Tutorial", "Privacy", "Nick")
//
// The career, map and chests screens say what the screens of later work will hold; the
// frame around them (tabs, cover, back button, back key) is the real one.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/frontend/ICountryMapMenu.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content {

struct MainMenuTemplates {
    static engine::Template CareerMenu();
    static engine::Template CountryMapMenu();
    static engine::Template RivalryLockedMenu();
    static engine::Template ChestsMenu();
    static engine::Template LevelUpPanel();
    static engine::Template OptionsPanel();
};

// The career menu's cards: one per world of the career, each with its flag, name and the
// stars won there, opening the world's map through the main menu.
class CareerCountryCards : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cardsParent;

protected:
    void Start() override;
};

// The country map screen until the map itself exists: the country it was asked to show.
class CountryMapPlaceholder : public engine::Behaviour, public ICountryMapMenu {
public:
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stars;

    void SpawnMapOfCountry(const WorldData& world) override;
    int shownWorldID = 0;  // 0 until a country is shown
};

}  // namespace content
