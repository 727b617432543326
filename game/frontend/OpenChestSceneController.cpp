/*
 * Plays the opening of one queued loot box, then offers to wear or double the prize, open another
 * box or go on. Start takes the front entry of Globals.lootboxesToOpen and Opening spawns the
 * chest after a delay. The chest's event leads to OnChestOpened, and the panel's finish event to
 * OnAnimationFinished, which sets isChestOpen; that flag ends the speed-up and permits wearing.
 * The buttons that leave go through Leave, and a further box is shown by loading the scene anew.
 */
#include "game/frontend/OpenChestSceneController.h"

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/ItemsHelper.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/LootboxOpenResult.h"
#include "game/economy/SkinsManager.h"
#include "game/frontend/OpenChestModel.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_OpenLootboxPanel.h"
#include "game/services/AdsController.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"

namespace {

using Plain = engine::Delegate<void()>;

bool HasSkinToWear(const ItemInfo& item) {
    return ItemsHelper::IsWearableItem(item.itemType) && item.skin != nullptr;
}

}  // namespace

void OpenChestSceneController::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    useRewardedAds = true;
    // The handlers hold a Ref and test it, so a click arriving after this controller is destroyed
    // does nothing.
    engine::Ref<OpenChestSceneController> self(this);
    auto call = [self](void (OpenChestSceneController::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    if (speedUpButton) speedUpButton->onClick += call(&OpenChestSceneController::OnSpeedUp);
    if (wearButton) wearButton->onClick += call(&OpenChestSceneController::OnWear);
    if (doublePrizeButton) doublePrizeButton->onClick += call(&OpenChestSceneController::OnDoublePrize);
    if (openNextButton) openNextButton->onClick += call(&OpenChestSceneController::OnOpenNext);
    if (continueButton) continueButton->onClick += call(&OpenChestSceneController::OnContinue);
    if (animatedPanel)
        animatedPanel->animationEvent += [self](const std::string& name) {
            if (self && name == kAnimationFinishedEvent) self->OnAnimationFinished();
        };
    // Hidden until Opening knows the prize. The continue button is not hidden here, so the scene
    // can be left early.
    ShowButton(wearButton.get(), false);
    ShowButton(doublePrizeButton.get(), false);
    ShowButton(openNextButton.get(), false);
}

void OpenChestSceneController::OnEnable() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void OpenChestSceneController::OnDisable() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    // The reward handler is bound to the bare this pointer, so it must come off before the object
    // goes.
    SubscribeReward(false);
}

void OpenChestSceneController::OnDestroy() {
    // The time scale is global, so a speed-up still running would carry over into the next scene.
    engine::Time::SetTimeScale(1.0f);
    // The filter muffles the music behind the chest; the menu after it plays clear again.
    if (AudioController* audio = AudioController::Instance()) audio->SetMenuFilterEnabled(false);
}

void OpenChestSceneController::Start() {
    if (useRewardedAds)
        if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
    Globals* globals = Globals::instance();
    if (!globals || globals->lootboxesToOpen.empty()) {
        OnContinue();
        return;
    }
    // Copied out before the erase, so the shared pointer keeps the result alive. With the entry
    // gone, OnContinue and Opening see only the boxes still waiting: of three queued, two remain.
    const std::shared_ptr<LootboxOpenResult> next = globals->lootboxesToOpen.front();
    globals->lootboxesToOpen.erase(globals->lootboxesToOpen.begin());
    if (AudioController* audio = AudioController::Instance()) audio->SetMenuFilterEnabled(true);
    if (next) OpenLootbox(next->lootBoxType, next->item);
}

void OpenChestSceneController::ShowButton(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void OpenChestSceneController::OpenLootbox(LootBoxType type, const ItemInfo& item) {
    openedLootbox = type;
    receivedItem = item;
    showing_ = true;
    StartCoroutine(Opening());
}

engine::Coroutine OpenChestSceneController::Opening() {
    co_await engine::WaitForSeconds(kOpeningDelay);

    const bool constSkin = receivedItem.itemType == ItemType::CONST_SKIN;
    // Stays false for a skin. For other prizes an advert must be loaded at this moment; one that
    // loads later does not bring the button up.
    bool canDouble = false;
    if (!constSkin) {
        if (const ItemSprite* icon = itemsSprites.GetSprite(receivedItem.itemType); icon && doublePrizeIcon) {
            if (auto sprite = ArtLibrary::FindSprite(icon->sprite)) {
                doublePrizeIcon->sprite = sprite;
                doublePrizeIcon->SetNativeSize();
                doublePrizeIcon->transform().SetLocalScale({icon->scale, icon->scale, 1.0f});
            }
        }
        AdsController* ads = AdsController::instance();
        canDouble = useRewardedAds && ads && ads->RewardedAdLoaded();
    }
    ShowButton(doublePrizeButton.get(), canDouble && !doubled_);

    if (openLootboxPanel) {
        engine::Ref<OpenChestSceneController> self(this);
        if (OpenChestModel* chest = openLootboxPanel->SpawnChest(openedLootbox))
            chest->onChestOpened += [self] {
                if (self) self->OnChestOpened();
            };
        else
            OnChestOpened();  // nothing to watch: straight to the prize
        openLootboxPanel->ShowDescription(receivedItem);
    }
    if (wearButton) {
        wearButton->gameObject().SetActive(HasSkinToWear(receivedItem));
        // Active but scaled to nothing: ShowWearButton grows it in once the prize is revealed.
        wearButton->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        wearButton->interactable = true;
    }
    const Globals* globals = Globals::instance();
    // Another box is offered only when none is waiting; with boxes queued, the continue button
    // opens the next.
    ShowButton(openNextButton.get(), globals && globals->openedLootbox && globals->lootboxesToOpen.empty());
    ArrangeButtons();
}

void OpenChestSceneController::OnSpeedUp() {
    // Ignored before a box is shown, and also after the reveal, when OnAnimationFinished has
    // already put the scale back.
    if (isChestOpen || !showing_) return;
    engine::Time::SetTimeScale(kSpeedUpTimeScale);
}

void OpenChestSceneController::OnChestOpened() {
    if (openLootboxPanel) openLootboxPanel->ShowCard(receivedItem);
    if (animatedPanel)
        animatedPanel->SetTrigger(kPlayTrigger);
    else
        OnAnimationFinished();
}

void OpenChestSceneController::OnAnimationFinished() {
    if (isChestOpen) return;
    // The speed-up lasts through the card's reveal and ends here, not when the lid opens.
    engine::Time::SetTimeScale(1.0f);
    isChestOpen = true;
    if (speedUpButton) speedUpButton->gameObject().SetActive(false);  // with its hint
    if (HasSkinToWear(receivedItem)) StartCoroutine(ShowWearButton());
}

engine::Coroutine OpenChestSceneController::ShowWearButton() {
    co_await engine::WaitForSeconds(kWearButtonDelay);
    if (wearButton)
        engine::Tween::Scale(wearButton->transform(), {1.0f, 1.0f, 1.0f}, kWearButtonSeconds)
            .From(engine::Vector3{0.0f, 0.0f, 1.0f})
            .SetEase(engine::Ease::OutBack);
    // The description shrinks away as the button grows; OnWear reverses the exchange.
    if (openLootboxPanel && openLootboxPanel->prizeDescription)
        engine::Tween::Scale(*openLootboxPanel->prizeDescription, {0.0f, 0.0f, 1.0f}, kWearButtonSeconds);
}

void OpenChestSceneController::OnWear() {
    if (!isChestOpen || !HasSkinToWear(receivedItem) || !wearButton || !wearButton->interactable) return;
    // Worn and kept: the next start and the next race show it too.
    if (SkinsManager* skins = SkinsManager::instance()) skins->EquipSkinAndSave(receivedItem.skin);
    // Blocks a second tap while the button is still shrinking.
    wearButton->interactable = false;
    // The grow-in may still be running, and two tweens would fight over one scale.
    engine::Tween::Kill(wearButton->transform());
    engine::Tween::Scale(wearButton->transform(), {0.0f, 0.0f, 1.0f}, kWearButtonSeconds);
    if (openLootboxPanel && openLootboxPanel->prizeDescription) {
        engine::Tween::Kill(*openLootboxPanel->prizeDescription);
        engine::Tween::Scale(*openLootboxPanel->prizeDescription, {1.0f, 1.0f, 1.0f}, kWearButtonSeconds);
    }
}

void OpenChestSceneController::SubscribeReward(bool on) {
    // Built from the same method and object each time, so it matches the handler added earlier;
    // that is what lets the removal find it.
    const Plain handler = Plain::Bind<&OpenChestSceneController::DoublePrize>(this);
    AdsController::OnRewardedAdWatched() -= handler;  // never twice
    if (on) AdsController::OnRewardedAdWatched() += handler;
}

void OpenChestSceneController::OnDoublePrize() {
    if (doubled_ || leaving_ || receivedItem.itemType == ItemType::CONST_SKIN) return;
    // Subscribed before the advert is asked for, so its reward cannot arrive unheard.
    SubscribeReward(true);
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd();
}

void OpenChestSceneController::DoublePrize() {
    // Taken off first, so a later reward does not reach this prize again.
    SubscribeReward(false);
    if (doubled_) return;
    doubled_ = true;
    if (LootBoxesManager* manager = LootBoxesManager::instance()) {
        UserPreferences::SaveBatch batch;
        // Grants the undoubled amount once more, so it must come before the value is doubled. For
        // 50 coins this adds 50 and the panel then shows 100; the other order would add 100.
        manager->AddPrizeToPlayer(receivedItem);
    }
    receivedItem.value *= 2;
    if (openLootboxPanel) openLootboxPanel->RefreshItem(receivedItem);
    ShowButton(doublePrizeButton.get(), false);
    ArrangeButtons();
}

void OpenChestSceneController::Leave(const char* scene) {
    // Quick taps on several buttons load a single scene.
    if (leaving_) return;
    leaving_ = true;
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(scene);
}

void OpenChestSceneController::OnContinue() {
    const Globals* globals = Globals::instance();
    // This scene's own box has already left the list, so an entry here means a further one: the
    // same scene loads again, otherwise the main menu.
    const bool more = globals && !globals->lootboxesToOpen.empty();
    Leave(more ? SceneNames::OpenLootboxScene.data() : SceneNames::MainMenu.data());
}

void OpenChestSceneController::OnOpenNext() {
    if (leaving_) return;
    const Globals* globals = Globals::instance();
    if (!globals || !globals->openedLootbox) {
        OnContinue();
        return;
    }
    const LootBoxInfo offer = *globals->openedLootbox;  // the purchase replaces it
    // When this returns false the player stays here, with the other buttons still usable.
    if (LootBoxesManager::OpenLootboxForMoney(offer)) Leave(SceneNames::OpenLootboxScene.data());
}

void OpenChestSceneController::ArrangeButtons() {
    int visible = 0;
    // Counts by each button's own active flag, so callers show or hide buttons first and call this
    // last. Continue plus double prize makes 2 and moves the row to xPositionForTwoButtons; with
    // none active the row stays put.
    for (engine::Button* button : {doublePrizeButton.get(), openNextButton.get(), continueButton.get()})
        if (button && button->gameObject().activeSelf()) ++visible;
    if (!buttonsRow) return;
    engine::Vector2 at = buttonsRow->anchoredPosition();
    if (visible == 3)
        at.x = xPositionForThreeButtons;
    else if (visible == 2)
        at.x = xPositionForTwoButtons;
    else if (visible == 1)
        at.x = xPositionForOneButton;
    else
        return;
    buttonsRow->SetAnchoredPosition(at);
}

// Back acts like the continue button, even while the chest is still dropping.
void OpenChestSceneController::OnBackAction() {
    OnContinue();
}
