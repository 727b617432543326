// The drive tutorial's pieces on the race HUD (GAME_ROOM_UI), added to the tutorial stadium's
// HUD only. Object names are stable (tests find them by path under the HUD root):
//
//   "ThrottleTip"     over the throttle until its first press: "Backing/Text" says to hold
//                     the throttle (the countdown waits for that press)
//   "SteeringTip"     over the steering buttons, invisible until the world stands still:
//                     "Backing/Text" and "Arrow" pointing down at the left button. Its alpha
//                     fades in on the tweens tagged "show_controll_tutorial" and out on
//                     "hide_controll_tutorial", on real time; it never takes a touch
//   "UI_PauseGame"    the HUD's pause button, renamed and hidden: the tutorial shows it only
//                     on a repeat
#pragma once

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kThrottleTipName = "ThrottleTip";
inline constexpr const char* kSteeringTipName = "SteeringTip";

struct DriveTutorialHud {
    static constexpr float kTipFadeSeconds = 0.35f;  // real seconds

    // Adds the tips to the HUD root built by GameRoomHud::Build and hides its pause button.
    static void Add(engine::GameObject& hud);
};

}  // namespace content
