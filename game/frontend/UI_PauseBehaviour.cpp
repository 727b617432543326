/*
 * Runs the pause menu from the moment it appears until the race goes on or another scene loads.
 * Awake stops time where the mode allows it, registers for the back key and pauses the music;
 * Start tells the observers. Initialize slides the panel in, and CloseOptionsPanel slides it out
 * and destroys the menu at the end of the slide. OnDestroy restores time and tells the observers,
 * so it also covers leaving by a scene load. The closing_ and leaving_ flags keep closing,
 * restarting and going to the menu from overlapping.
 */
#include "game/frontend/UI_PauseBehaviour.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameObservers.h"
#include "game/core/SceneNames.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"
#include "game/rules/GameEndPermissions.h"
#include "game/rules/LevelsHelper.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"
#include "game/services/LoadingCanvasController.h"

namespace {

template <auto Handler>
void Bind(const engine::Ref<engine::Button>& button, UI_PauseBehaviour* self) {
    if (button) button->onClick += engine::Delegate<void()>::Bind<Handler>(self);
}

// Adds a canvas group where the object has none, so a set rect can always be faded; null comes
// back only for an unset one.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::RectTransform>& rect) {
    if (!rect) return nullptr;
    if (auto* group = rect->GetComponent<engine::CanvasGroup>()) return group;
    return &rect->gameObject().AddComponent<engine::CanvasGroup>();
}

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetComponent<engine::Image>() : nullptr;
}

// The race's rules; the shared race record's mode when there is no race controller.
bool PauseTimeEnabled() {
    if (const auto* race = engine::FindObjectOfType<StadiumGameController>()) return race->IsPauseTimeEnabled();
    return LevelsHelper::IsPauseTimeEnabled(RaceData::Shared());
}

// Asked both when the button is first shown and again when it is pressed.
bool RestartEnabled() {
    if (const auto* race = engine::FindObjectOfType<StadiumGameController>()) return race->IsRestartEnabled();
    return LevelsHelper::IsRestartEnabled(RaceData::Shared());
}

}  // namespace

void UI_PauseBehaviour::Awake() {
    // Depends on the mode, so pausedTime_ records whether this menu really stopped the clock.
    if (PauseTimeEnabled()) {
        TimeController::PauseTime();
        pausedTime_ = true;
    }
    // The manager is kept so that OnBackAction and OnDestroy unregister from the same one.
    backManager_ = BackManager::instance();
    if (backManager_) backManager_->RegisterObject(this);

    Bind<&UI_PauseBehaviour::RestartButtonPressed>(Restart, this);
    Bind<&UI_PauseBehaviour::MenuButtonPressed>(Menu, this);
    Bind<&UI_PauseBehaviour::CloseOptionsPanel>(Exit, this);
    Bind<&UI_PauseBehaviour::ToggleMusic>(Music, this);
    Bind<&UI_PauseBehaviour::ToggleSound>(Sound, this);
    if (Restart) Restart->gameObject().SetActive(RestartEnabled());

    // References already set in the template win; the rest are found from the buttons and rects.
    if (!MusicImg) MusicImg = ImageOf(Music);
    if (!SoundImg) SoundImg = ImageOf(Sound);
    if (!Shadow_Graphics) Shadow_Graphics = GroupOf(Shadow);
    if (!OptionsPanel_Graphics) OptionsPanel_Graphics = GroupOf(OptionsPanel);
    // Read before any slide moves the panel, as both opening and closing use it as the off-screen
    // end.
    if (OptionsPanel) OptionsPanelStartingPos = OptionsPanel->anchoredPosition();
    if (Shadow_Graphics) Shadow_Graphics->alpha = 0.0f;
    if (OptionsPanel_Graphics) OptionsPanel_Graphics->alpha = 0.0f;

    AudioController* audio = AudioController::Instance();
    // Without a controller the header's defaults stand: sound on, music off.
    if (audio) {
        isMusicOn = audio->IsMusicActive();
        isSoundOn = audio->AreEffectsActive();
    }
    ShowSwitches();
    // Comes after the switch states are read, so that pausing the race music cannot affect what
    // they show.
    if (audio) audio->PauseGameMusic();
}

void UI_PauseBehaviour::Start() { GameObservers::OnGamePaused().Invoke(true); }

// The counterpart of Awake and Start; observers hear false here, after the slide out, and not when
// closing begins.
void UI_PauseBehaviour::OnDestroy() {
    if (backManager_) backManager_->UnregisterObject(this);
    TimeController::UnpauseTime();
    GameObservers::OnGamePaused().Invoke(false);
}

void UI_PauseBehaviour::ShowSwitches() {
    if (MusicImg) MusicImg->sprite = isMusicOn ? MusicOnSprite : MusicOffSprite;
    if (SoundImg) SoundImg->sprite = isSoundOn ? SoundOnSprite : SoundOffSprite;
}

// Used both ways: alphaTo 1 fades from 0, and alphaTo 0 fades from 1. Every tween ignores the time
// scale, because with game time stopped it would otherwise never advance, and the menu would never
// reach the destroy at the end of its slide.
void UI_PauseBehaviour::Animate(engine::Vector2 panelTo, float alphaTo, bool destroyWhenDone) {
    const float alphaFrom = 1.0f - alphaTo;
    if (OptionsPanel) {
        engine::Tween::Kill(*OptionsPanel);
        engine::Tween slide = engine::Tween::AnchoredPosition(*OptionsPanel, panelTo, kSlideSeconds)
                                  .SetEase(engine::Ease::OutQuint)
                                  .SetIgnoreTimeScale(true);
        if (destroyWhenDone) {
            // The callback holds a Ref and tests it, since the menu may already be gone, for
            // instance with its scene, when the slide completes.
            engine::Ref<UI_PauseBehaviour> self(this);
            slide.OnComplete([self] {
                if (self) engine::Object::Destroy(self->gameObject());
            });
        }
    } else if (destroyWhenDone) {
        // With no panel there is no slide to wait for, so the menu is destroyed right away.
        engine::Object::Destroy(gameObject());
    }
    if (Shadow_Graphics) {
        engine::Tween::Kill(*Shadow_Graphics);
        engine::Tween::Alpha(*Shadow_Graphics, alphaTo, kShadowFadeSeconds).From(alphaFrom).SetIgnoreTimeScale(true);
    }
    if (OptionsPanel_Graphics) {
        engine::Tween::Kill(*OptionsPanel_Graphics);
        engine::Tween::Alpha(*OptionsPanel_Graphics, alphaTo, kPanelFadeSeconds).From(alphaFrom).SetIgnoreTimeScale(true);
    }
}

// Puts the panel back at its starting place first, so the slide always covers the whole way. Does
// nothing once closing has begun.
void UI_PauseBehaviour::Initialize() {
    if (closing_) return;
    if (OptionsPanel) OptionsPanel->SetAnchoredPosition(OptionsPanelStartingPos);
    Animate({0.0f, 0.0f}, 1.0f, false);
}

// Refused while a scene load is pending. The panel jumps to its open place before sliding out, so
// closing during the opening starts from the fully open state, matching the fade that starts at 1.
void UI_PauseBehaviour::CloseOptionsPanel() {
    if (closing_ || leaving_) return;
    closing_ = true;
    if (OptionsPanel_Graphics) OptionsPanel_Graphics->interactable = false;
    if (OptionsPanel) OptionsPanel->SetAnchoredPosition({0.0f, 0.0f});
    Animate(OptionsPanelStartingPos, 0.0f, true);
    // The music resumes as the slide starts, while time runs again only in OnDestroy, about 0.4 s
    // later.
    if (AudioController* audio = AudioController::Instance()) audio->ResumeGameMusic();
}

void UI_PauseBehaviour::ToggleMusic() {
    isMusicOn = !isMusicOn;
    ShowSwitches();
    if (AudioController* audio = AudioController::Instance()) audio->ToggleMusicAudio();
}

void UI_PauseBehaviour::ToggleSound() {
    isSoundOn = !isSoundOn;
    ShowSwitches();
    if (AudioController* audio = AudioController::Instance()) audio->ToggleEffectsAudio();
}

void UI_PauseBehaviour::RestartButtonPressed() {
    // Checks the rules again, so a call that does not come from the visible button is refused as
    // well.
    if (leaving_ || closing_ || !RestartEnabled()) return;
    // Set before the load and not cleared, so further presses cannot request a second restart or
    // load.
    leaving_ = true;
    GameEndPermissions::RequestRestartAd();
    LoadingCanvasController::ReloadCurrentSecene();
}

// Time is not touched here; OnDestroy sets it running when the scene goes.
void UI_PauseBehaviour::MenuButtonPressed() {
    if (leaving_ || closing_) return;
    leaving_ = true;
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}

// Unregisters at once instead of waiting for OnDestroy, so another back press during the slide is
// no longer sent to this menu.
void UI_PauseBehaviour::OnBackAction() {
    CloseOptionsPanel();
    if (backManager_) backManager_->UnregisterObject(this);
}
