// The controls over a replay being watched: pause, slower and faster (0.25 x to 4 x), the
// lap before and after, and the race camera or the free orbit camera; its labels show the
// state, the speed and the lap. Keys: Space or P pauses, + and - change the speed, 1 to 9
// jump to that lap, Home to the start, C switches the camera. The on-screen steering
// buttons are put away: nothing steers a replay. Watched from a scene to go back to (the
// career's prize scene), it goes back once the end has stood for a moment.
//
// Made by the race's set-up from the template at kTemplatePath (content builds it).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}
class ReplayOrbitCamera;

class UI_ReplayControls : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Replay/ReplayControls";

    engine::Ref<engine::Text> stateText;   // "REPLAY", "PAUSED" or the end
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> lapText;
    engine::Ref<engine::Text> pauseLabel;  // on the pause button: PAUSE or PLAY
    engine::Ref<ReplayOrbitCamera> orbit;  // on the main camera, made at Start
    engine::Ref<engine::RectTransform> banner, buttonRow;
    // The HUD keeps its landscape units on a phone held upright, where the controls would be
    // too small to press: they grow by this much there.
    static constexpr float kPortraitScale = 1.7f;
    // How far down from the top the banner sits: under the laps, time and place, which on a
    // phone held upright take more of the width; upright also under the last-lap banner
    // (250 to 520 down), which a jump to the last lap always brings up.
    static constexpr float kBannerTop = 150.0f, kPortraitBannerTop = 540.0f;
    // kPortraitScale in a window taller than wide, else 1.
    static float OrientationScale();

    void Start() override;
    void Update() override;

    void TogglePause();
    void Faster();
    void Slower();
    void ToggleCamera();
    void PreviousLap();
    void NextLap();
    void JumpToLap(int lap);

    // The texts now, as the labels show them.
    std::string StateText() const;
    std::string SpeedText() const;
    std::string LapText() const;

private:
    void Refresh();
};
