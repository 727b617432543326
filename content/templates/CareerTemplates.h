// The career's screens as the main menu instantiates them, and their panels:
//
//   CareerMenu      "CareerMenu": the title and "Countries", a row scrolled sideways with one
//                   "Country<worldID>" panel each ("Flag", "Name", "Stars/Count", "GoldenFrame")
//   CountryMapMenu  "CountryMapMenu": "MapRoot" (the scroll view's viewport) holding the
//                   country's map, and "Header" with the country's "Flag", "Title", "Stars"
//   maps            "Map<worldID>" under the path its world names, registered when the map is
//                   first shown: the landscape and one "Level<levelID>" button per level
//                   ("Number", "Name")
//   StadiumPreview  "StadiumPreview": "Window" with "Title", "Stars", "Stadium", "Records",
//                   "Train", "Race" and "Close"
//   LockedLevelPanel, LootboxSlotsFullPanel ("Window/Play", "Window/Chests")
#pragma once
#include "engine/core/Runtime.h"
#include "game/frontend/UI_WorldMapSpawner.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct LevelData;
struct WorldData;
class UI_WorldMapLevel;

namespace content {

struct CareerTemplates {
    static engine::Template CareerMenu();
    static engine::Template CountryPanel();
    static engine::Template CountryMapMenu();
    // The map of one world, laid out for its levels (as `world` holds them now); registered
    // under the world's map path.
    static engine::Template WorldMap(const WorldData& world);
    static engine::Template StadiumPreview();
    static engine::Template LocalRecordRow();
    // Makes `button` (sized and placed by the caller) a map's button for `level`: the
    // medallion of its type and state, `number` on it and the stadium's name under it.
    static UI_WorldMapLevel& LevelButton(engine::RectTransform& button, const LevelData& level, int number);
    static engine::Template LockedLevelPanel();
    static engine::Template LootboxSlotsFullPanel();

    // Map width in canvas units for a world of `levels` levels.
    static float MapWidth(int levels);
};

// The country map screen: the spawner (which registers a world's map template when it is
// first shown), and the header naming the country shown.
class CountryMapScreen : public UI_WorldMapSpawner {
public:
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stars;

    void SpawnMapOfCountry(const WorldData& world) override;
    int shownWorldID = 0;  // 0 until a country is shown

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> backdrop_;  // the menu's, switched off while a map covers it
};

}  // namespace content
