// The lifetime statistics panel: when created it draws statisticsCount events of its list at
// random and shows one row per event (title and the save's counter, formatted), a separator
// between two rows. Reading a counter that was never raised creates it at 0.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/tracking/GameplayEventsList.h"

namespace Trackers {

class UI_GameplayStatisticsPanel : public engine::Behaviour {
public:
    engine::Template rowTemplate;  // carries a UI_GameplayStatistic
    engine::Template separatorTemplate;
    std::shared_ptr<const GameplayEventsList> gameplayEvents;
    int statisticsCount = 5;
    engine::Ref<engine::RectTransform> contentTransform;  // this object's rectangle when unset

protected:
    void Awake() override;
};

}  // namespace Trackers
