// The place banners of the prize scene, made under placeTransform: one template per place
// and one per way of being disqualified.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/DisqualificationType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UI_PlacePanelsFactory : public engine::Behaviour {
public:
    std::vector<engine::Template> placePanelsTemplates;  // index place - 1
    engine::Template disqualificationOffroadTemplate;
    engine::Template disqualificationWrongDirectionTemplate;
    engine::Ref<engine::Transform> placeTransform;  // the parent of the banners

    // nullptr for a place without a template.
    engine::GameObject* SpawnPlacePanel(int place);
    // Offroad's banner for Offroad, the wrong-way one otherwise.
    engine::GameObject* SpawnDisqualificationPanel(DisqualificationType disqualificationType);

private:
    engine::GameObject* Spawn(const engine::Template& t);
};
