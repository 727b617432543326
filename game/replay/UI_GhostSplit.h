// The split against the ghost on the race HUD: at each bend the player's time against the
// ghost's lap, "-0.42" when ahead and "+0.42" when behind (the sign tells it, the colour
// only repeats it), shown for kShowSeconds and then hidden.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
class GameObject;
}  // namespace engine
class GhostRider;

class UI_GhostSplit : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Replay/GhostSplit";
    static constexpr float kShowSeconds = 2.0f;  // game time
    // Down from the top: under the laps and time (and, upright, under a replay's banner).
    static constexpr float kTop = 250.0f, kPortraitTop = 700.0f;

    engine::Ref<GhostRider> rider;
    engine::Ref<engine::Text> splitText;
    engine::Ref<engine::GameObject> panel;  // shown while a split is up
    engine::Ref<engine::RectTransform> panelRect;
    float shownFor = 0.0f;

    // "+0.42" / "-0.42" in the language's split text.
    static std::string SplitText(float seconds);

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Show(float split);

private:
    bool listening_ = false;
    engine::Delegate<void(float)> splitHandler_;
};
