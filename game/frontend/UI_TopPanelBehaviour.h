// The main menu's top panel: money, diamonds and stars owned, the back button and the
// options button. The stars counter slides aside to reveal the back button (on a country
// map) and slides off the screen where stars mean nothing (rivalry, chests). One options
// panel at a time is opened beside the top panel, under its parent.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class UI_OptionsBehaviour;

class UI_TopPanelBehaviour : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> backButtonTransform;
    engine::Ref<engine::RectTransform> starsCounterTransform;
    float finishBackButtonPosition = -350.0f;  // the counter's x when hidden off the screen
    float startBackButtonPosition = 0.0f;      // its resting x (set by the scene)
    float visibleBackButtonPosition = 170.0f;  // its x while the back button shows
    bool isStarsPanelVisible = true;
    bool isBackButtonVisible = false;
    engine::Ref<engine::Button> OptionsButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::Text> starsText;
    engine::Template OptionsPanel;  // the options panel's template
    engine::Ref<UI_OptionsBehaviour> optionsPanelInstance;

    // hide: slide the counter off the screen; !hide: bring it back (or, when it shows
    // already, only put away the back button).
    void ShowHideStarsPanel(bool hide);
    void ShowStarsBackButton();
    void HideStarsBackButton();

    // The options button: opens the options panel unless one is open.
    void OpenOptions();
    // The back button: the back action of the panel opened last.
    void OnBackButton();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMoney(int32_t value);
    void ShowGems(int32_t value);
    void SlideBackButton(bool show);
    void SetCounterX(float x, float y);

    engine::Tween backTween_;
    engine::Tween starsTween_;
};
