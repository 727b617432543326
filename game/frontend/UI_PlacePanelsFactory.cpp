/*
 * Maps a finishing place or a kind of disqualification to a template and instantiates it under
 * placeTransform; both public methods end in Spawn, where an unset template gives nullptr.
 */
#include "game/frontend/UI_PlacePanelsFactory.h"

#include "engine/core/GameObject.h"

engine::GameObject* UI_PlacePanelsFactory::Spawn(const engine::Template& t) {
    return t ? &engine::Instantiate(t, placeTransform.get()) : nullptr;
}

engine::GameObject* UI_PlacePanelsFactory::SpawnPlacePanel(int place) {
    // Place 1 becomes index 0, and place 0 becomes -1, which has to be rejected before the cast to
    // size_t.
    const int index = place - 1;
    if (index < 0 || index >= static_cast<int>(placePanelsTemplates.size())) return nullptr;
    return Spawn(placePanelsTemplates[static_cast<size_t>(index)]);
}

engine::GameObject* UI_PlacePanelsFactory::SpawnDisqualificationPanel(DisqualificationType disqualificationType) {
    return Spawn(disqualificationType == DisqualificationType::Offroad ? disqualificationOffroadTemplate
                                                                       : disqualificationWrongDirectionTemplate);
}
