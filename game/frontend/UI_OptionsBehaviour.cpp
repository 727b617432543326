/*
 * Keeps the options panel's switches, buttons and slide in step with the settings they stand for.
 * Awake binds the buttons, makes the panel invisible and copies the current settings into the
 * is...On flags; Start then withholds tiles that do not apply here. The panel stays invisible
 * until Initialize fades it in. A switch handler changes the setting at its owner, updates the
 * flag and calls ShowSwitches, which draws from the flags. Closing reverses the fade and destroys
 * the object once the slide is over, with closing_ blocking a second close.
 */
#include "game/frontend/UI_OptionsBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/UI_PagedGrid.h"
#include "game/replay/GhostRider.h"
#include "game/services/AudioController.h"
#include "game/services/DisplaySettings.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/PlatformUtilities.h"
#include "game/services/RODO.h"

namespace {

// The handler is a template argument, so each button gets its own member function without a
// wrapper. An unset button is skipped, so a template may leave some out.
template <auto Handler>
void Bind(const engine::Ref<engine::Button>& button, UI_OptionsBehaviour* self) {
    if (button) button->onClick += engine::Delegate<void()>::Bind<Handler>(self);
}

// Null both for an unset rect and for one without a canvas group, so callers test a single result
// before touching alpha.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The language chosen in the game wins over the device's: a Polish device with the game set to
// English gives false. The system language decides only while there is no LanguageController.
bool IsPolish() {
    if (const LanguageController* language = LanguageController::instance())
        return language->gameLanguage == engine::SystemLanguage::Polish;
    return engine::Application::systemLanguage() == engine::SystemLanguage::Polish;
}

}  // namespace

void UI_OptionsBehaviour::Awake() {
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->RegisterObject(this);
    Bind<&UI_OptionsBehaviour::CloseOptionsPanel>(Exit, this);
    Bind<&UI_OptionsBehaviour::OnMusicButton>(Music, this);
    Bind<&UI_OptionsBehaviour::OnSoundButton>(Sound, this);
    Bind<&UI_OptionsBehaviour::OnRateButton>(Rate, this);
    Bind<&UI_OptionsBehaviour::OnGamesButton>(Games, this);
    Bind<&UI_OptionsBehaviour::OnFacebookButton>(Facebook, this);
    Bind<&UI_OptionsBehaviour::OnTutorialButton>(Tutorial, this);
    Bind<&UI_OptionsBehaviour::OnPrivacyButton>(Privacy, this);
    Bind<&UI_OptionsBehaviour::OnNickButton>(Nick, this);
    Bind<&UI_OptionsBehaviour::OnFullscreenButton>(Fullscreen, this);
    Bind<&UI_OptionsBehaviour::OnSteeringAssistButton>(SteeringAssist, this);
    Bind<&UI_OptionsBehaviour::OnReduceMotionButton>(ReduceMotion, this);
    Bind<&UI_OptionsBehaviour::OnGhostInCareerButton>(GhostInCareer, this);
    Bind<&UI_OptionsBehaviour::OnTextSizeButton>(TextSize, this);
    Bind<&UI_OptionsBehaviour::OnControlsButton>(Controls, this);

    // Has to be read before the first slide, because CloseOptionsPanel sends the panel back to
    // this place.
    if (OptionsPanel) OptionsPanelStartingPos = OptionsPanel->anchoredPosition();
    if (engine::CanvasGroup* group = GroupOf(Shadow)) group->alpha = 0.0f;
    if (engine::CanvasGroup* group = GroupOf(OptionsPanel)) group->alpha = 0.0f;

    // Without an audio controller both switches show as on.
    const AudioController* audio = AudioController::Instance();
    isMusicOn = audio ? audio->IsMusicActive() : true;
    isSoundOn = audio ? audio->AreEffectsActive() : true;
    isFullscreenOn = engine::Screen::fullScreen();
    isSteeringAssistOn = AccessibilitySettings::SteeringAssist();
    isReduceMotionOn = AccessibilitySettings::ReduceMotion();
    isGhostInCareerOn = GhostRider::RidesIn(GameMode::StoryMode);
    ShowSwitches();
}

// The fullscreen tile goes by platform, the Facebook tile by language; both are decided once, so a
// later language change does not bring the tile back or remove it.
void UI_OptionsBehaviour::Start() {
    Offer(Facebook, IsPolish());
    Offer(Fullscreen, !engine::Application::isMobilePlatform());
}

// Goes through the grid when there is one, because the grid sets its tiles active or inactive on
// every page change and would show a tile that was merely deactivated here. Without a grid the
// tile is switched off directly, and an offered one is left as it is.
void UI_OptionsBehaviour::Offer(const engine::Ref<engine::Button>& tile, bool offered) {
    if (!tile) return;
    if (Tiles)
        Tiles->SetOffered(tile->gameObject(), offered);
    else if (!offered)
        tile->gameObject().SetActive(false);
}

// After a normal close the panel has already been unregistered; this covers a panel destroyed
// another way, such as with its scene.
void UI_OptionsBehaviour::OnDestroy() {
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->UnregisterObject(this);
}

// Draws from the flags alone, so a handler must update its flag before calling this. The text size
// has no flag: its label reads the setting directly, and keeps its old text when there is no
// LanguageController.
void UI_OptionsBehaviour::ShowSwitches() {
    if (MusicImg) MusicImg->sprite = isMusicOn ? MusicOnSprite : MusicOffSprite;
    if (SoundImg) SoundImg->sprite = isSoundOn ? SoundOnSprite : SoundOffSprite;
    if (SteeringAssistImg) SteeringAssistImg->sprite = isSteeringAssistOn ? SwitchOnSprite : SwitchOffSprite;
    if (ReduceMotionImg) ReduceMotionImg->sprite = isReduceMotionOn ? SwitchOnSprite : SwitchOffSprite;
    if (GhostInCareerImg) GhostInCareerImg->sprite = isGhostInCareerOn ? SwitchOnSprite : SwitchOffSprite;
    if (FullscreenImg)
        FullscreenImg->sprite = isFullscreenOn ? FullscreenOnSprite : FullscreenOffSprite;
    if (const LanguageController* language = LanguageController::instance(); language && TextSizeLabel)
        TextSizeLabel->text =
            language->GetFormatedString(TextIdentifiers::Id("Options_TextSize"), AccessibilitySettings::TextSize());
}

// Tweens already running on a target are killed first, so closing halfway through the opening does
// not leave two tweens pulling at the same value. The new ones carry on from wherever the panel
// is. Both fades (0.3 and 0.35 s) end before the 0.4 s slide, and so before the delayed destroy.
void UI_OptionsBehaviour::Fade(float to, engine::Vector2 panelPosition) {
    if (OptionsPanel) {
        engine::Tween::Kill(*OptionsPanel);
        engine::Tween::AnchoredPosition(*OptionsPanel, panelPosition, kSlideSeconds)
            .SetEase(engine::Ease::OutQuint);
    }
    if (engine::CanvasGroup* group = GroupOf(Shadow)) {
        engine::Tween::Kill(*group);
        engine::Tween::Alpha(*group, to, 0.3f);
    }
    if (engine::CanvasGroup* group = GroupOf(OptionsPanel)) {
        engine::Tween::Kill(*group);
        engine::Tween::Alpha(*group, to, 0.35f);
    }
}

// Zero is the panel's resting place on screen, relative to its anchors.
void UI_OptionsBehaviour::Initialize() {
    closing_ = false;
    Fade(1.0f, {0.0f, 0.0f});
}

// The closing_ check makes a second press or back key harmless; otherwise the slide would restart
// and another destroy would be queued.
void UI_OptionsBehaviour::CloseOptionsPanel() {
    if (closing_) return;
    closing_ = true;
    // No longer the panel the back key reaches, even while it slides away.
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->UnregisterObject(this);
    // Stops the tiles from taking presses while the panel slides away.
    if (engine::CanvasGroup* group = GroupOf(OptionsPanel)) group->interactable = false;
    Fade(0.0f, OptionsPanelStartingPos);
    // The delay equals the slide's length, so the object outlives its own animation.
    engine::Object::Destroy(gameObject(), kSlideSeconds);
}

void UI_OptionsBehaviour::OnBackAction() {
    CloseOptionsPanel();
}

// The flag is flipped here and the controller toggles its own state. They agree because Awake read
// the flag from the controller and each press flips both.
void UI_OptionsBehaviour::OnMusicButton() {
    isMusicOn = !isMusicOn;
    ShowSwitches();
    if (AudioController* audio = AudioController::Instance()) audio->ToggleMusicAudio();
}

void UI_OptionsBehaviour::OnSoundButton() {
    isSoundOn = !isSoundOn;
    ShowSwitches();
    if (AudioController* audio = AudioController::Instance()) audio->ToggleEffectsAudio();
}

// Reads the screen state back instead of flipping the flag, so the picture follows what the screen
// reports.
void UI_OptionsBehaviour::OnFullscreenButton() {
    DisplaySettings::ToggleFullscreen();  // remembered for the next run, as F11 is
    isFullscreenOn = engine::Screen::fullScreen();
    ShowSwitches();
}

void UI_OptionsBehaviour::OnRateButton() {
    PlatformUtilities::OpenURL(PlatformUtilities::RateApplicationURL());
}

void UI_OptionsBehaviour::OnGamesButton() {
    if (const Globals* globals = Globals::instance())
        PlatformUtilities::OpenURL(globals->ourGamesLink_Android);
}

void UI_OptionsBehaviour::OnFacebookButton() {
    if (const Globals* globals = Globals::instance())
        PlatformUtilities::OpenURL(globals->fbFanpageLink);
}

void UI_OptionsBehaviour::OnTutorialButton() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
    LoadingCanvasController::LoadScene(std::string(SceneNames::StadiumTutorial));
}

void UI_OptionsBehaviour::OnPrivacyButton() {
    RODO::OpenPrivacyMenu();
}

// The page becomes a child of this panel and is destroyed with it, hence none is opened once
// closing has begun.
void UI_OptionsBehaviour::OnControlsButton() {
    if (ControlsPageTemplate && !closing_) engine::Instantiate(ControlsPageTemplate, &transform());
}

void UI_OptionsBehaviour::OnNickButton() {
    LoadingCanvasController::LoadScene(std::string(SceneNames::SelectAvatarAndNicknameScene));
}

// Inverts the stored setting, not the flag, then reads it back so the switch shows what was
// actually kept.
void UI_OptionsBehaviour::OnSteeringAssistButton() {
    AccessibilitySettings::SetSteeringAssist(!AccessibilitySettings::SteeringAssist());
    isSteeringAssistOn = AccessibilitySettings::SteeringAssist();
    ShowSwitches();
}

void UI_OptionsBehaviour::OnReduceMotionButton() {
    AccessibilitySettings::SetReduceMotion(!AccessibilitySettings::ReduceMotion());
    isReduceMotionOn = AccessibilitySettings::ReduceMotion();
    // The ghost switch is read again as well, so it shows what RidesIn answers after the motion
    // setting has changed.
    isGhostInCareerOn = GhostRider::RidesIn(GameMode::StoryMode);
    ShowSwitches();
}

void UI_OptionsBehaviour::OnTextSizeButton() {
    AccessibilitySettings::SetTextSize(AccessibilitySettings::NextTextSize(AccessibilitySettings::TextSize()));
    AccessibilitySettings::ApplyTextSize();  // every layout follows; the tiles page again
    ShowSwitches();
    // The tile stays in sight on whichever page its larger or smaller neighbours moved it to.
    if (Tiles && TextSize) {
        // Columns and Rows are read only after the new size has been applied, so they describe the
        // new layout.
        const std::vector<engine::GameObject*> tiles = Tiles->OfferedTiles();
        const auto at = std::find(tiles.begin(), tiles.end(), &TextSize->gameObject());
        const int perPage = std::max(1, Tiles->Columns() * Tiles->Rows());
        // With 4 columns and 2 rows a page holds 8 tiles, so a tile at index 9 is on page 9 / 8 =
        // 1, the second. A tile that is not among the offered ones leaves the page alone.
        if (at != tiles.end()) Tiles->ShowPage(static_cast<int>(at - tiles.begin()) / perPage);
    }
}

// Asks RidesIn both before and after, so the tick shows whether the ghost really rides in career
// races, not just what was requested.
void UI_OptionsBehaviour::OnGhostInCareerButton() {
    GhostRider::SetGhostInCareerRaces(!GhostRider::RidesIn(GameMode::StoryMode));
    isGhostInCareerOn = GhostRider::RidesIn(GameMode::StoryMode);
    ShowSwitches();
}
