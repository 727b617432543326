/*
 * Swaps the country map under the scroll view. The previous map is destroyed first, then the
 * template named by the world is instantiated, wired to the scroll view and the panels' parent,
 * and initialised last. A separate tween scales the scroll view itself, whichever map is loaded.
 */
#include "game/frontend/UI_WorldMapSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/career/WorldData.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/race/RaceData.h"

void UI_WorldMapSpawner::SpawnMapOfCountry(const WorldData& world) {
    if (spawnedMap) engine::Object::DestroyImmediate(spawnedMap->gameObject());
    // Cleared before the lookup, so that when either error path below returns, spawnedMap is null.
    spawnedMap = nullptr;
    const engine::Template* map = engine::Templates::Find(world.WorldMapTemplate());
    if (!map || !*map) {
        engine::Debug::LogError("No map template \"" + world.WorldMapTemplate() + "\" for world " +
                                std::to_string(world.worldID));
        return;
    }
    engine::GameObject& made = engine::Instantiate(*map, mapRootTransform.get());
    auto* controller = made.GetComponentInChildren<UI_WorldMapController>();
    if (!controller) {
        engine::Debug::LogError("Map template \"" + world.WorldMapTemplate() +
                                "\" has no map controller");
        return;
    }
    if (scrollRect) {
        // The content is set before the position, because a normalised position is relative to the
        // content's size.
        scrollRect->content = &engine::RectTransform::Of(made);
        scrollRect->StopMovement();
        // The start of the country until a level raced here says otherwise.
        scrollRect->SetHorizontalNormalizedPosition(0.0f);
    }
    // Both references are in place before Initialize runs, so the controller can use them there.
    controller->scrollRect = scrollRect;
    controller->panelsParent = panelsParent;
    spawnedMap = controller;
    controller->Initialize(raceData ? *raceData : RaceData::Shared(), world);
}

void UI_WorldMapSpawner::ScaleDownMapAnimation() {
    if (!scrollRect) return;
    // The callback holds a Ref and tests it, since the tween runs for 1.5 seconds and the spawner
    // may be destroyed meanwhile.
    engine::Ref<UI_WorldMapSpawner> self(this);
    engine::Tween::Value(kScaleDownFrom, 1.0f, kScaleDownSeconds,
                         [self](float v) {
                             if (self) self->ScalingTween(v);
                         })
        .SetEase(engine::Ease::OutQuint)
        .SetTarget(*this);
}

void UI_WorldMapSpawner::ScalingTween(float value) {
    if (scrollRect) scrollRect->transform().SetLocalScale({value, value, value});
}
