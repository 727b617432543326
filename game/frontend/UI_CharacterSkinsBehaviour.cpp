/*
 * Opens and closes a hub of two sliding panels and starts a list for the button pressed. Two
 * progress values drive the position and fade of the panels, and TweenPanels moves both values
 * together. The main group's interactable flag marks the hub as open: Initialize sets it, Close
 * clears it and OpenList refuses to run without it. Back-key registration follows the same cycle,
 * passing away from the hub when it closes.
 */
#include "game/frontend/UI_CharacterSkinsBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"
#include "game/frontend/UI_SetSkinsProgress.h"
#include "game/frontend/UI_SkinElementsPanelBehaviour.h"
#include "game/services/BackManager.h"

namespace {
// The kinds with a menu of their own; traces have none.
std::optional<UIMenuType> MenuOf(std::optional<SkinType> kind) {
    // An empty kind stands for the sets list, whereas an empty result tells OpenList to announce
    // nothing.
    if (!kind) return UIMenuType::Sets;
    switch (*kind) {
        case SkinType::Helmet: return UIMenuType::Helmets;
        case SkinType::Body: return UIMenuType::Suits;
        case SkinType::Bike: return UIMenuType::Motorcycles;
        case SkinType::Trace: return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

void UI_CharacterSkinsBehaviour::Awake() {
    // Resting positions are recorded before the progress is set to 0, because the setters
    // interpolate from them and would otherwise place the panels from the default vector.
    if (setsPanel) setsPanelRestingPosition = setsPanel->anchoredPosition();
    if (elementsPanel) elementsPanelRestingPosition = elementsPanel->anchoredPosition();
    SetSetsProgress(0.0f);
    SetElementsProgress(0.0f);
    // A list of buttons that is already filled is kept as it is.
    if (Buttons.empty()) Buttons = {SetsButton, HelmentsButton, OutfitsButton, BikesButton, TraceButton};
    // The click handlers hold this reference and test it when pressed, so a click after the hub
    // has gone does nothing.
    engine::Ref<UI_CharacterSkinsBehaviour> self(this);
    auto wire = [self](engine::Ref<engine::Button>& button, std::optional<SkinType> kind) {
        if (button)
            button->onClick += [self, kind] {
                if (self) self->OpenList(kind);
            };
    };
    wire(SetsButton, std::nullopt);
    wire(HelmentsButton, SkinType::Helmet);
    wire(OutfitsButton, SkinType::Body);
    wire(BikesButton, SkinType::Bike);
    wire(TraceButton, SkinType::Trace);
}

void UI_CharacterSkinsBehaviour::OnDestroy() {
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_CharacterSkinsBehaviour::SetSetsProgress(float p) {
    setsPanelProgress = p;
    if (setsPanelGroup) setsPanelGroup->alpha = p;
    // Progress 0 is the resting position and 1 the target. Resting at x = -600 with the target at
    // 0, a progress of 0.25 gives x = -450.
    if (setsPanel) setsPanel->SetAnchoredPosition(setsPanelRestingPosition + (targetPosition - setsPanelRestingPosition) * p);
}

void UI_CharacterSkinsBehaviour::SetElementsProgress(float p) {
    elementsPanelProgress = p;
    if (elementsPanelGroup) elementsPanelGroup->alpha = p;
    if (elementsPanel)
        elementsPanel->SetAnchoredPosition(elementsPanelRestingPosition +
                                           (targetPosition - elementsPanelRestingPosition) * p);
}

void UI_CharacterSkinsBehaviour::TweenPanels(float to, float setsSeconds, float setsDelay, float elementsSeconds,
                                             float elementsDelay) {
    // Both tweens carry this object as their target, so one call ends the pair. The new ones start
    // from the current progress, which lets a close during opening turn back without a jump.
    engine::Tween::Kill(*this);
    engine::Tween::Value(setsPanelProgress, to, setsSeconds, [this](float v) { SetSetsProgress(v); })
        .SetDelay(setsDelay)
        .SetEase(engine::Ease::OutQuint)
        .SetTarget(*this);
    engine::Tween::Value(elementsPanelProgress, to, elementsSeconds, [this](float v) { SetElementsProgress(v); })
        .SetDelay(elementsDelay)
        .SetEase(engine::Ease::OutQuint)
        .SetTarget(*this);
}

void UI_CharacterSkinsBehaviour::SetButtonsEnabled(bool enabled) {
    for (auto& button : Buttons)
        if (button) button->interactable = enabled;
}

void UI_CharacterSkinsBehaviour::Initialize() {
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
    if (mainGroup) {
        mainGroup->interactable = true;
        mainGroup->blocksRaycasts = true;
    }
    // OpenList switched the buttons off separately from the group, so coming back from a list has
    // to switch them on again.
    SetButtonsEnabled(true);
    // The counters stay enabled while a list is open; a purchase there has changed them.
    for (auto* counter : gameObject().GetComponentsInChildren<UI_SetSkinsProgress>()) counter->Refresh();
    for (auto* counter : gameObject().GetComponentsInChildren<UI_SetSkinSetsProgress>()) counter->Refresh();
    // The sets panel runs from 0 to 1 s and the elements panel from 0.2 to 1.2 s.
    TweenPanels(1.0f, 1.0f, 0.0f, 1.0f, 0.2f);
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::Skins);
}

void UI_CharacterSkinsBehaviour::Close() {
    if (mainGroup) {
        mainGroup->interactable = false;
        mainGroup->blocksRaycasts = false;
    }
    // Closing reverses the stagger: the elements panel leaves at once, and the sets panel follows
    // from 0.1 s to 0.6 s.
    TweenPanels(0.0f, 0.5f, 0.1f, 0.5f, 0.0f);
}

void UI_CharacterSkinsBehaviour::OpenList(std::optional<SkinType> kind) {
    if (mainGroup && !mainGroup->interactable) return;  // closing, or a list is open
    SetButtonsEnabled(false);
    Close();
    // The hub answers the back key again only once the list has closed and reopened it.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    if (listPanelTemplate) {
        engine::Transform* parent = listParent ? listParent.get() : &transform();
        engine::GameObject& list = engine::Instantiate(listPanelTemplate, parent);
        if (auto* panel = list.GetComponent<UI_SkinElementsPanelBehaviour>()) {
            // The list gets its link to the hub before Initialize, so the link is already set
            // while the list builds itself.
            panel->CharacterSkins = this;
            panel->Initialize(kind);
            openList = panel;
        }
    }
    if (const std::optional<UIMenuType> menu = MenuOf(kind)) UI_CharacterPanelBehaviour::AnnounceMenu(*menu);
}

void UI_CharacterSkinsBehaviour::OnBackAction() {
    // Unregistering comes first, so the hub has given up the back key by the time the statistics
    // panel is shown.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    Close();
    if (characterPanel) characterPanel->ShowStatsPanel(0.2f);
}
