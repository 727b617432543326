/*
 * Picks one of two templates and instantiates it under the factory's transform, or returns nullptr
 * when the template is unset.
 */
#include "game/frontend/UI_PrizePanelsFactory.h"

#include "engine/core/GameObject.h"

namespace {

engine::GameObject* Spawn(const engine::Template& t, engine::Transform& parent) {
    return t ? &engine::Instantiate(t, &parent) : nullptr;
}

}  // namespace

engine::GameObject* UI_PrizePanelsFactory::SpawnPrizePanelForPlace(int place) {
    // Place 0 or 4 fails this test and gets the same list as a disqualification.
    const bool podium = place >= 1 && place <= 3;
    return Spawn(podium ? podiumPrizePanelTemplate : lostPrizePanelTemplate, transform());
}

engine::GameObject* UI_PrizePanelsFactory::SpawnDisqualificationPrizePanel() {
    return Spawn(lostPrizePanelTemplate, transform());
}
