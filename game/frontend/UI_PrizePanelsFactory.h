// The prize scene's two prize lists: one for a podium place (1 to 3) and one for a lost
// race, each made under this factory's own transform.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}

class UI_PrizePanelsFactory : public engine::Behaviour {
public:
    engine::Template podiumPrizePanelTemplate;
    engine::Template lostPrizePanelTemplate;

    // The podium list for places 1 to 3, the lost one otherwise; nullptr without a template.
    engine::GameObject* SpawnPrizePanelForPlace(int place);
    engine::GameObject* SpawnDisqualificationPrizePanel();
};
