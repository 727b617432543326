// The options panel, opened from the main menu's top panel: the music and sound switches
// (kept in the device's stored settings by the AudioController), full screen on desktops,
// the store page to rate the game, the maker's other games, the game's social page (Polish
// players only), the tutorial, the nickname scene, the privacy menu, the steering assist,
// reduce motion and career-ghost switches and the text size (device settings), the controls
// page and the close button. The tiles sit in a UI_PagedGrid that sizes the panel for the window.
// It slides in when initialised and answers the back key while open.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/services/IBackAction.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UI_PagedGrid;

class UI_OptionsBehaviour : public engine::Behaviour, public IBackAction {
public:
    static constexpr float kSlideSeconds = 0.4f;

    engine::Ref<engine::Button> Exit;
    engine::Ref<engine::Button> Music;
    engine::Ref<engine::Button> Sound;
    engine::Ref<engine::Button> Rate;
    engine::Ref<engine::Button> Games;
    engine::Ref<engine::Button> Facebook;
    engine::Ref<engine::Button> Tutorial;
    engine::Ref<engine::Button> Privacy;
    engine::Ref<engine::Button> Nick;
    engine::Ref<engine::Button> Fullscreen;  // desktops only; hidden on phones
    engine::Ref<engine::Button> SteeringAssist;
    engine::Ref<engine::Button> ReduceMotion;
    engine::Ref<engine::Button> GhostInCareer;  // the ghost of the best lap in career races too
    engine::Ref<engine::Button> TextSize;       // cycles the text size, re-laying every screen at once
    engine::Ref<engine::Text> TextSizeLabel;    // "TEXT SIZE 125 %"
    engine::Ref<engine::Button> Controls;    // opens ControlsPageTemplate over the panel
    engine::Template ControlsPageTemplate;   // a UI_ControlsPage template
    engine::Ref<UI_PagedGrid> Tiles;         // the grid holding the tiles above
    engine::Ref<engine::RectTransform> Shadow;        // the dimmed screen behind, with a canvas group
    engine::Ref<engine::RectTransform> OptionsPanel;  // the panel, with a canvas group
    engine::Vector2 OptionsPanelStartingPos;          // its place in the template, off the screen
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isFullscreenOn = false;
    bool isSteeringAssistOn = false;
    bool isReduceMotionOn = false;
    bool isGhostInCareerOn = false;
    engine::Ref<engine::Image> MusicImg;
    engine::Ref<engine::Image> SoundImg;
    engine::Ref<engine::Image> FullscreenImg;
    engine::Ref<engine::Image> SteeringAssistImg;
    engine::Ref<engine::Image> ReduceMotionImg;
    engine::Ref<engine::Image> GhostInCareerImg;
    std::shared_ptr<engine::Sprite> MusicOnSprite, MusicOffSprite;
    std::shared_ptr<engine::Sprite> SoundOnSprite, SoundOffSprite;
    std::shared_ptr<engine::Sprite> FullscreenOnSprite, FullscreenOffSprite;
    // The accessibility and ghost switches show a tick when on and a cross when off.
    std::shared_ptr<engine::Sprite> SwitchOnSprite, SwitchOffSprite;

    // Slides the panel in and fades it and its shadow up.
    void Initialize();
    // Slides it out, fades it away and removes it.
    void CloseOptionsPanel();
    void OnBackAction() override;
    bool IsClosing() const { return closing_; }

    void OnMusicButton();
    void OnSoundButton();
    void OnFullscreenButton();
    void OnSteeringAssistButton();
    void OnReduceMotionButton();
    void OnGhostInCareerButton();
    void OnTextSizeButton();
    void OnRateButton();
    void OnGamesButton();
    void OnFacebookButton();
    void OnTutorialButton();
    void OnPrivacyButton();
    void OnNickButton();
    void OnControlsButton();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSwitches();
    void Fade(float to, engine::Vector2 panelPosition);
    // Leaves a tile out of the grid where it is not offered (the social page, full screen).
    void Offer(const engine::Ref<engine::Button>& tile, bool offered);

    bool closing_ = false;
};
