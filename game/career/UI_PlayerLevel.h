// The player-level badge: the current level as text and a bar filled to
// maxBarFillUpAmount × the level's progress (clamped 0 to 0.99). Refreshes when enabled and
// on every level-up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_PlayerLevel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelBar;  // a filled image
    float maxBarFillUpAmount = 0.615f;    // the bar's fill at a full level

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
