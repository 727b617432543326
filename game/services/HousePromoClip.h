// The house ad on screen: a few seconds of the game's own promotion (bikes lapping a stadium
// oval, the title, three lines about the game) with a countdown of the seconds left. A rewarded
// clip earns its reward when the countdown ends; the close button (or the back key) ends it
// at any time and earns nothing. Runs in real time.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/IBackAction.h"

class HousePromoClip : public engine::Behaviour, public IBackAction {
public:
    float duration = 5.0f;  // seconds of real time
    bool rewarded = true;

    engine::Ref<engine::Text> countdownText;    // whole seconds left
    engine::Ref<engine::Image> countdownRing;   // radial fill of the time left
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> track;   // the oval the bikes lap, turned upright in portrait
    std::vector<engine::Ref<engine::RectTransform>> bikes;
    // The racing line, in the track's units: two straights and two half-circle bends around
    // the track's centre, ridden anticlockwise from the middle of the lower straight.
    float straightHalfLength = 270.0f;
    float bendRadius = 200.0f;
    float lapsPerSecond = 0.3f;
    std::vector<float> laneOffsets;  // each bike's distance outside the racing line (units)
    // The oval is scaled to the room the screen leaves it: the clip's width, and its height
    // less what the title, the countdown row and the taglines take.
    float landscapeReservedHeight = 366.0f;
    float portraitReservedHeight = 800.0f;
    float maxTrackScale = 1.3f;
    engine::Ref<engine::RectTransform> title;
    engine::Vector2 titlePosition{0.0f, -115.0f};          // anchored, landscape
    engine::Vector2 portraitTitlePosition{0.0f, -290.0f};  // below the countdown row
    engine::Ref<engine::GameObject> rewardLabel;  // shown on rewarded clips only
    std::vector<engine::Ref<engine::CanvasGroup>> taglines;  // shown one after another

    // Runs once, with whether the reward was earned.
    std::function<void(bool earned)> onFinished;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackAction() override { Close(); }

    // Ends the clip early: nothing is earned.
    void Close();
    float Elapsed() const { return elapsed_; }
    bool Finished() const { return finished_; }
    // Whole seconds still shown on the countdown (at least 0).
    int SecondsLeft() const;

    struct LinePoint {
        engine::Vector2 position;
        engine::Vector2 direction;  // unit, the way the bikes ride
    };
    // The racing line at a fraction of a lap (any real number; whole laps wrap).
    LinePoint RacingLine(float lapFraction) const;

private:
    void Show(float elapsed);
    void Finish(bool earned);

    float elapsed_ = 0.0f;
    bool finished_ = false;
};
