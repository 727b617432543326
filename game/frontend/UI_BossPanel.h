// The level-type banner shown before the countdown: it comes in with its panel animation,
// stays visibleTime seconds once fully shown, then leaves towards the side opposite to the
// one it came from. OnPanelDestroyed is raised when it goes away (the race starts its
// countdown then); not when the whole scene is unloaded.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class CanvasPanelAnimation;

class UI_BossPanel : public engine::Behaviour {
public:
    static constexpr const char* kLapsTextId = "BossPanel_Laps";

    engine::Ref<CanvasPanelAnimation> canvasPanelAnimation;  // found on this object
    float visibleTime = 2.0f;                                // seconds fully shown
    engine::Ref<engine::Text> lapsText;
    engine::Event<> OnPanelDestroyed;

    // The lap count line: the language's "BossPanel_Laps" with laps as {0}.
    void SetLaps(int laps);
    // Mirrors the hidden position vertically and fades the banner out.
    void FadeOut();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnShown();
    engine::Coroutine FadeOutLater();

    bool destroyedRaised_ = false;
};
