// The tachometer dial on the race HUD: a needle turned with the tachometer's value, a marker
// over the scale showing the perfect band, and a needle that lights up inside the band. The
// tutorial can pin the needle to the band's edges to show it. Angles are degrees about the
// screen's forward axis (positive turns anticlockwise on screen).
//
// None of it is told by colour alone: ticks stand at the band's two ends, the lit needle has
// a shape of its own, and a word under the hub names where the needle is (too low, in the
// band, too high).
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bike/Tachometer.h"
#include "game/core/TextIdentifiers.h"

class UI_Tachometer : public engine::Behaviour {
public:
    engine::Ref<Tachometer> targetTachometer;
    float minAngle = 0.0f;    // needle angle at 0
    float maxAngle = 150.0f;  // needle angle at the top of the scale
    // The band marker's angles at the scale's start and end; they fit the dial's art.
    float perfectAreaMinAngle = 0.0f;
    float perfectAreaMaxAngle = 0.0f;
    engine::Ref<engine::RectTransform> pointerRectTransform;  // the needle
    engine::Ref<engine::Image> perfectRotationSpeedArea;      // radially filled band marker
    std::shared_ptr<engine::Sprite> activeSprite;             // needle inside the band
    std::shared_ptr<engine::Sprite> inactiveSprite;           // needle outside it
    bool forced = false;  // the needle stays where it was put and ignores the tachometer
    // Optional marks. The edges are drawn pointing up about the dial's centre, as the needle
    // is, and turned onto the band's lower and upper ends.
    engine::Ref<engine::RectTransform> perfectAreaLowEdge;
    engine::Ref<engine::RectTransform> perfectAreaHighEdge;
    engine::Ref<engine::Text> stateText;  // the needle's place in words

    enum class NeedleState { Low, Perfect, High };
    // Text identifiers of the words, by NeedleState.
    static constexpr std::array<std::string_view, 3> kStateTextIds = {
        TextIdentifiers::Id("Tachometer_Low"), TextIdentifiers::Id("Tachometer_Perfect"),
        TextIdentifiers::Id("Tachometer_High")};
    NeedleState State() const;

    // The band marker is placed before the first update rather than on the first enable: the
    // race sets the band from the player's statistics right after it makes the HUD piece, in
    // the same frame, and the marker must show that band.
    void Start() override;

    // Connected to the tachometer's OnTachometerSpeedValueChanged.
    void OnRotationSpeedChanged(float value);
    // Needle at a fraction of the scale (0..1), with the look for the tachometer's state.
    void UpdateView(float progress);
    // The needle pinned to the band's lower / upper edge, then held there.
    void SetOnPerfectMin();
    void SetOnPerfectMax();
    // Back to following the tachometer.
    void ResetTachometer() { forced = false; }

    // Where the band marker is turned to and how much of the circle it fills (0..1).
    float PerfectAreaAngle() const;
    float PerfectAreaFill() const;

private:
    float ScaleAngle(float rotationSpeed) const;
};
