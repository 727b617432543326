// The country map screen's spawner: puts the map template a country names under the screen's
// scroll view and initialises its map controller. The main menu calls it when it opens a
// country's map.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/frontend/ICountryMapMenu.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

struct RaceData;
class UI_WorldMapController;

class UI_WorldMapSpawner : public engine::Behaviour, public ICountryMapMenu {
public:
    static constexpr float kScaleDownFrom = 1.5f;
    static constexpr float kScaleDownSeconds = 1.5f;

    RaceData* raceData = nullptr;  // the run's shared race record when left empty
    engine::Ref<engine::Transform> mapRootTransform;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> panelsParent;  // handed to the map for its panels

    // Logs an error and shows no map when the country's map template is not registered.
    void SpawnMapOfCountry(const WorldData& world) override;
    void ScaleDownMapAnimation();
    void ScalingTween(float value);

    // The map made last, while it exists.
    engine::Ref<UI_WorldMapController> spawnedMap;
};
