// A tween set up with a scene: a kind of property, start and end values and timing, played
// when the component starts (autoplay) or by its tag through Tween::PlayByTag, e.g. every
// "on_race_begin" animation of the race HUD at the start signal.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Behaviour {
public:
    enum class Kind : uint8_t {
        Scale,             // local scale
        Alpha,             // the object's CanvasGroup, else its Graphic; uses x
        Move,              // local position
        AnchoredPosition,  // the object's RectTransform; uses x and y
        Rotation,          // local Euler angles in degrees, as numbers (0 to 360 turns once)
    };

    std::string tag;  // played by Tween::PlayByTag(tag); may be empty
    Kind kind = Kind::Scale;
    Vector3 from;
    Vector3 to = Vector3::one();
    bool fromCurrent = false;  // start from the property's value when played, not from `from`
    float duration = 0.5f;     // seconds
    float delay = 0.0f;        // seconds before each play
    Ease ease = Ease::Linear;
    int loops = 1;             // -1 forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;  // real time: runs while the game is paused
    bool autoplay = false;         // play when the component starts
    bool applyFromOnAwake = false; // show the start value until played (a hidden intro panel)

    Event<> completed;  // raised when a play ends on its own (not when stopped)

    // Plays from the start (stopping a running play first); returns the new tween, empty when
    // the object lacks what the kind animates.
    Tween Play(bool includeDelay = true);
    // Stops a running play, at the end value when `complete`. True if one was running.
    bool Stop(bool complete = false);
    bool IsPlaying() const { return tween_.IsPlaying(); }
    const Tween& tween() const { return tween_; }

    void Awake() override;
    void Start() override;

private:
    Tween Create(Vector3 start, Vector3 end, bool useStart);
    void ApplyFrom();
    Tween tween_;
};

}  // namespace engine
