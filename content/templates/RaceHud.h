// The race HUD pieces the race controller and the game modes instantiate under the HUD root
// (an overlay Canvas with a CanvasScaler of reference 1920 x 1080): the tachometer with its
// dial and throttle, the countdown overlay and the on-screen steering buttons. Drawn with the
// procedural sprites of content/art and the sounds of content/sound. They hold no race logic.
//
// Object names are stable (tests and scenes find them by path under the HUD root):
//
//   TachometerPiece              full-screen holder, the object the race removes at "GO"
//     Tachometer                 Tachometer (its parent is the piece, so removing the
//                                tachometer's parent removes the whole piece)
//     Dial                       UI_Tachometer + dial Image, bottom right beside the throttle
//       Band                     the perfect-band marker, a radially filled Image
//       Needle                   the needle Image (turned about its hub)
//     Shifter                    Shifter + throttle Image, bottom-right corner, and ShifterKeys
//                                (Up arrow or Space work the throttle too)
//   Countdown                    CountDownTimer, centred
//     Sign3, Sign2, Sign1        CountDownTimerElement signs, in CountDownImages order
//     RegularGO, AcceleratedGO   the "GO" signs (the accelerated one gold)
//     countdown_3_2, countdown_1, countdown_go   its AudioSources
//   SteeringButtons              UI_Input, full-screen holder
//     Left, Right                UI_InputButton hit areas, bottom left, side by side
//       Left/Arrow, Right/Arrow  the arrow Images that light up while held
//
// Countdown's Initialize looks for the tachometer among its parent's children, so the
// countdown and the tachometer piece go under the same HUD root.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"

class Shifter;

namespace content {

// The throttle on the keyboard and pad (the Throttle action): while it is held (and the
// on-screen throttle is not) the tachometer revs once per physics step, and pressing it counts
// as a press of the shifter (the tutorial waits for one).
class ShifterKeys : public engine::Behaviour {
public:
    engine::Ref<Shifter> shifter;  // found on this object when unset

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Held() const;
};

struct RaceHud {
    // Tachometer, dial and throttle; the dial listens to the tachometer's needle.
    static engine::Template TachometerPiece();
    // "3", "2", "1", "GO" and the gold "GO" of a perfect start, with the beeps.
    static engine::Template Countdown();
    // Left and right steering buttons; register a bike with UI_Input::RegisterInputReceiver.
    static engine::Template SteeringButtons();

    // Names of every sprite the pieces above draw.
    static const std::vector<std::string_view>& SpriteNames();
    // Paints them now (while a scene loads) rather than on the frame a piece is first made:
    // the countdown's signs alone take the best part of a second to paint. Their pixels wait in
    // the cache until they are drawn.
    static void WarmArt();
};

}  // namespace content
