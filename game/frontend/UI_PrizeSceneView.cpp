/*
 * Carries out the prize scene's display steps on the objects wired into it. Banners and prize
 * panels come from the two factories, and the animation and list found inside them are kept for
 * later calls, so CreatePrizesPanel has to precede ShowPrizes when the panel comes from the
 * factory. The buttons share ShowButton and HideButton, and the riders are reached through Driver.
 * Missing references make a step do nothing.
 */
#include "game/frontend/UI_PrizeSceneView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/RaceParticipantSkinData.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/PlayButtonSound.h"
#include "game/frontend/PodiumAnimationController.h"
#include "game/frontend/UI_PlacePanelsFactory.h"
#include "game/frontend/UI_PrizePanelsFactory.h"
#include "game/frontend/UI_PrizeSceneItemsPreviewList.h"

void UI_PrizeSceneView::Start() {
    // Places count from 1, as Driver and StartAnimation take them; a slot without a rider is
    // skipped.
    for (int place = 1; place <= static_cast<int>(podiumDrivers.size()); ++place)
        if (engine::GameObject* driver = Driver(place))
            if (auto* podium = driver->GetComponentInChildren<PodiumAnimationController>(true))
                podium->StartAnimation(place);
}

engine::GameObject* UI_PrizeSceneView::Driver(int place) const {
    if (place < 1 || place > static_cast<int>(podiumDrivers.size())) return nullptr;
    return podiumDrivers[static_cast<size_t>(place - 1)].get();
}

void UI_PrizeSceneView::ShowPlaceBanner(int place) {
    FadeInBanner(placePanelsFactory ? placePanelsFactory->SpawnPlacePanel(place) : nullptr);
}

void UI_PrizeSceneView::ShowDisqualificationBanner(DisqualificationType type) {
    FadeInBanner(placePanelsFactory ? placePanelsFactory->SpawnDisqualificationPanel(type) : nullptr);
}

void UI_PrizeSceneView::FadeInBanner(engine::GameObject* banner) {
    if (!banner) return;
    // This replaces the reference to any earlier banner, and becomes null if the new one has no
    // animation, in which case no fade is started.
    placeBannerAnimation = banner->GetComponentInChildren<CanvasPanelAnimation>(true);
    if (placeBannerAnimation) placeBannerAnimation->FadeIn();
}

void UI_PrizeSceneView::CreatePrizesPanel(int place, const std::vector<ItemInfo>& items) {
    engine::GameObject* panel = prizePanelsFactory ? prizePanelsFactory->SpawnPrizePanelForPlace(place) : nullptr;
    // Without a new panel, itemsList and prizes keep pointing at what they had before.
    if (!panel) return;
    itemsList = panel->GetComponentInChildren<UI_PrizeSceneItemsPreviewList>(true);
    prizes = panel->GetComponentInChildren<CanvasPanelAnimation>(true);
    // Must come after itemsList is set, since SetPrizes fills whichever list that field names.
    SetPrizes(items);
}

void UI_PrizeSceneView::SetPrizes(const std::vector<ItemInfo>& items) {
    if (itemsList) itemsList->SetPrizes(items);
}

void UI_PrizeSceneView::ShowPrizes() {
    if (prizes) prizes->FadeIn();
}

void UI_PrizeSceneView::ShowButton(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->gameObject().SetActive(true);
    // Drops the handlers of an earlier showing, so that one press does not run old and new actions
    // together. This takes the click sound off too, which is why it is added again below.
    button->onClick.Clear();
    // The button's own click sound stays with the new action.
    if (auto* click = button->GetComponent<PlayButtonSound>())
        button->onClick += [sound = engine::Ref<PlayButtonSound>(click)] {
            if (sound) sound->Play();
        };
    // An empty function is left out because calling one throws std::bad_function_call.
    if (action) button->onClick += std::move(action);
    engine::Transform& t = button->transform();
    // Scaled to nothing at once, so the button is not seen at full size before the tween's first
    // step.
    t.SetLocalScale(engine::Vector3::zero());
    engine::Ref<engine::Transform> target(&t);
    // OutBack carries the scale a little past 1 before it settles there, which gives the pop. The
    // lambda holds a Ref and tests it because the button may be destroyed within those 0.35
    // seconds.
    engine::Tween::Value(0.0f, 1.0f, kButtonPopSeconds,
                         [target](float s) {
                             if (target) target->SetLocalScale({s, s, s});
                         })
        .SetTarget(t)
        .SetEase(engine::Ease::OutBack);
}

// The handlers stay attached while hidden; the next ShowButton clears them.
void UI_PrizeSceneView::HideButton(const engine::Ref<engine::Button>& button) {
    if (button) button->gameObject().SetActive(false);
}

void UI_PrizeSceneView::ShowContinueButton(std::function<void()> action) { ShowButton(continueButton, std::move(action)); }
void UI_PrizeSceneView::ShowDoublePrizeButton(std::function<void()> action) {
    ShowButton(doublePrizeButton, std::move(action));
}
void UI_PrizeSceneView::ShowRestartButton(std::function<void()> action) { ShowButton(restartButton, std::move(action)); }
void UI_PrizeSceneView::ShowReplayButton(std::function<void()> action) { ShowButton(replayButton, std::move(action)); }
void UI_PrizeSceneView::HideContinueButton() { HideButton(continueButton); }
void UI_PrizeSceneView::HideDoublePrizeButton() { HideButton(doublePrizeButton); }
void UI_PrizeSceneView::HideRestartButton() { HideButton(restartButton); }

void UI_PrizeSceneView::UpdateItemType(ItemType kind, const std::vector<ItemInfo>& items) {
    if (itemsList) itemsList->UpdateItemType(kind, items);
}

void UI_PrizeSceneView::SetDriverSkin(int place, const RaceParticipantSkinData& skin) {
    engine::GameObject* driver = Driver(place);
    if (!driver) return;
    // Dressed before being activated, so the model does not appear in its previous skin. A rider
    // without a skins controller is still shown.
    if (auto* skins = driver->GetComponentInChildren<DriverSkinsController>(true)) skins->EquipParticipantSkin(skin);
    driver->SetActive(true);
}

void UI_PrizeSceneView::SetDriverVisible(int place, bool visible) {
    if (engine::GameObject* driver = Driver(place)) driver->SetActive(visible);
}
