// The race's pause menu. While it is open game time stands still (except in the rivalry
// race, which runs on behind it), the race music is paused and the bike sounds are told so
// through GameObservers::OnGamePaused. It offers resume, restart (counted as a completed race
// and a restart; not in the rivalry race), the main menu and the music and sound switches,
// and answers the back key. Time runs again when the menu is destroyed, which happens when
// its slide out has finished (or with the scene).
//
// Its animations run on real time, so they move while game time is stopped.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/services/BackManager.h"
#include "game/services/IBackAction.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

class UI_PauseBehaviour : public engine::Behaviour, public IBackAction {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kShadowFadeSeconds = 0.3f;
    static constexpr float kPanelFadeSeconds = 0.35f;

    engine::Ref<engine::RectTransform> Shadow;        // the dimming layer
    engine::Ref<engine::RectTransform> OptionsPanel;  // the sliding menu panel
    engine::Ref<engine::CanvasGroup> Shadow_Graphics;        // from Shadow
    engine::Ref<engine::CanvasGroup> OptionsPanel_Graphics;  // from OptionsPanel
    engine::Vector2 OptionsPanelStartingPos;  // the panel's place in the template, where it slides from
    engine::Ref<engine::Button> Exit;
    engine::Ref<engine::Button> Music;
    engine::Ref<engine::Button> Sound;
    engine::Ref<engine::Button> Restart;
    engine::Ref<engine::Button> Menu;
    bool isSoundOn = true;
    bool isMusicOn = false;
    engine::Ref<engine::Image> MusicImg;  // the Music button's image unless set
    engine::Ref<engine::Image> SoundImg;  // the Sound button's image unless set
    std::shared_ptr<engine::Sprite> MusicOnSprite, MusicOffSprite, SoundOnSprite, SoundOffSprite;

    // Slides the panel in and fades it and the shadow up.
    void Initialize();
    // The same backwards, the music resumed; the menu is destroyed when the slide ends.
    void CloseOptionsPanel();
    void ToggleMusic();
    void ToggleSound();
    // Counts the restart and loads the race's scene again behind the loading screen.
    void RestartButtonPressed();
    void MenuButtonPressed();
    void OnBackAction() override;

    bool IsClosing() const { return closing_; }
    // Whether opening this menu stopped game time.
    bool PausedTime() const { return pausedTime_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Animate(engine::Vector2 panelTo, float alphaTo, bool destroyWhenDone);
    void ShowSwitches();

    engine::Ref<BackManager> backManager_;
    bool pausedTime_ = false;
    bool closing_ = false;
    bool leaving_ = false;  // a scene load was asked for
};
