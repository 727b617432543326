// The disqualification warning over the race: the type's title, "Disqualification in" and the
// seconds left ("0.00"). It grows in, slides its title to place and scales the countdown up;
// Hide shrinks it away and removes it. Every motion runs in game time, so a paused race
// freezes it.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IWarningPanel.h"

class UI_WarningPanel : public engine::Behaviour, public IWarningPanel {
public:
    float AnimatePanelSpeed = 3.0f;     // title and countdown motions, and the shrink (per second)
    float FadeInAnimationSpeed = 5.0f;  // growth from scale 0 to 1 (per second)
    engine::Ref<engine::RectTransform> animationTransform;  // scaled as a whole
    engine::Ref<engine::RectTransform> titleTransform;      // slides to targetTitlePosition
    engine::Ref<engine::RectTransform> timeTransform;       // scales up to 1
    engine::Vector2 targetTitlePosition{0.0f, 0.0f};        // anchored position
    engine::Ref<engine::Text> timeText;
    ::DisqualificationType disqualificationType = ::DisqualificationType::Offroad;
    // Labels filled from the language files when the panel wakes (identifiers of
    // TextIdentifiers); a label without an identifier keeps its text.
    engine::Ref<engine::Text> titleText;
    std::string titleTextIdentifier;
    engine::Ref<engine::Text> captionText;
    std::string captionTextIdentifier;

    void Awake() override;
    void Start() override;

    // Restarts the show motions from scale 0.
    void ShowPanel() override;
    void UpdateTime(float secondsLeft) override;
    // Stops the show motions, shrinks the panel and destroys its object. Once only.
    void Hide() override;
    ::DisqualificationType DisqualificationType() const override { return disqualificationType; }

    bool IsHiding() const { return hiding_; }

private:
    engine::Coroutine ShowSequence();
    engine::Coroutine HideSequence();
    void SetAnimationScale(float value);

    bool showStarted_ = false;
    bool hiding_ = false;
};
