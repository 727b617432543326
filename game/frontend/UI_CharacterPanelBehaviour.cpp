/*
 * Slides the statistics panel between a resting and a hidden position, fading it as it moves, and
 * hands over to the page whose button was pressed. Slide does the moving for opening, hiding and
 * showing again, and the group's interactable flag doubles as the record of whether the panel is
 * in place. Awake has to work out both positions before a slide can use them.
 */
#include "game/frontend/UI_CharacterPanelBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneNames.h"
#include "game/frontend/UI_CharacterPanelSkillsAnimator.h"
#include "game/frontend/UI_CharacterSkinsBehaviour.h"
#include "game/services/BackManager.h"
#include "game/services/LoadingCanvasController.h"

namespace {
struct CharacterMenuEvents {
    engine::Event<UIMenuType> onCharacterMenuChanged;
};
}  // namespace

engine::Event<UIMenuType>& UI_CharacterPanelBehaviour::OnCharacterMenuChanged() {
    // The event is kept in the runtime's own state rather than in a static variable, so
    // subscribers of one runtime do not hear another's announcements.
    return engine::Runtime::current().RunState<CharacterMenuEvents>().onCharacterMenuChanged;
}

void UI_CharacterPanelBehaviour::Awake() {
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
    if (!StatsPanel) return;
    // The resting position is read before the panel is moved, since the hidden one is derived from
    // it: resting at x = 200 with a PanelShift of 1000 hides the panel at x = 1200.
    restingPosition = StatsPanel->anchoredPosition();
    hiddenPosition = restingPosition + engine::Vector2{PanelShift, 0.0f};
    StatsPanel->SetAnchoredPosition(hiddenPosition);
    if (statsPanelGroup) statsPanelGroup->alpha = 0.0f;
    Slide(restingPosition, 0.3f, 0.0f, 1.0f, 0.2f, 0.05f, true);
}

void UI_CharacterPanelBehaviour::Start() {
    AnnounceMenu(UIMenuType::CharacterDevelopment);
}

void UI_CharacterPanelBehaviour::OnDestroy() {
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_CharacterPanelBehaviour::Slide(engine::Vector2 to, float seconds, float delay, float fadeTo,
                                       float fadeSeconds, float fadeDelay, bool in) {
    if (!StatsPanel) return;
    // Running tweens are ended first, otherwise an earlier slide would go on pulling the panel
    // towards its old target.
    engine::Tween::Kill(*StatsPanel);
    // Only a panel in place takes presses; one on its way out takes none.
    if (statsPanelGroup) {
        // Input is switched when the slide starts, not when it ends, so HideStatsPanel can read
        // the new state at once.
        statsPanelGroup->interactable = in;
        statsPanelGroup->blocksRaycasts = in;
        engine::Tween::Kill(*statsPanelGroup);
        engine::Tween::Alpha(*statsPanelGroup, fadeTo, fadeSeconds)
            .SetDelay(fadeDelay)
            .SetEase(engine::Ease::OutQuint);
    }
    engine::Tween::AnchoredPosition(*StatsPanel, to, seconds).SetDelay(delay).SetEase(engine::Ease::OutQuint);
}

void UI_CharacterPanelBehaviour::HideStatsPanel(Page next) {
    // Without this check a second quick press would open another page over the first.
    if (statsPanelGroup && !statsPanelGroup->interactable) return;  // already on its way out
    Slide(hiddenPosition, 0.6f, 0.0f, 0.0f, 0.3f, 0.05f, false);
    switch (next) {
        case Page::Skills:
            if (SkillsAnimator) SkillsAnimator->ShowSkills();
            break;
        case Page::Equipment:
            if (SkillsAnimator) SkillsAnimator->ShowEquipment();
            break;
        case Page::Skins:
            if (SkinsPanel) {
                SkinsPanel->gameObject().SetActive(true);
                SkinsPanel->Initialize();
            }
            break;
    }
}

void UI_CharacterPanelBehaviour::SkillsButtonPressed() {
    HideStatsPanel(Page::Skills);
}

void UI_CharacterPanelBehaviour::EquipmentButtonPressed() {
    HideStatsPanel(Page::Equipment);
}

void UI_CharacterPanelBehaviour::SkinsButtonPressed() {
    HideStatsPanel(Page::Skins);
}

void UI_CharacterPanelBehaviour::ShowStatsPanel(float delay) {
    // The fade trails the slide by 0.05 s. A delay of 0.4 starts the slide at 0.4 s and ends it at
    // 0.8 s, with the fade running from 0.45 s to 0.65 s.
    Slide(restingPosition, 0.4f, delay, 1.0f, 0.2f, delay + 0.05f, true);
    AnnounceMenu(UIMenuType::CharacterDevelopment);
}

void UI_CharacterPanelBehaviour::OnBackAction() {
    // The flag is not reset, so a repeated back action cannot start a second scene load.
    if (leaving_) return;
    leaving_ = true;
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}
