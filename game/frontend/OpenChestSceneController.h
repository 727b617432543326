// The opening scene ("OpenLootboxScene"): shows one opened box from the queue in Globals per
// load. The chest drops, rattles and opens (a tap speeds it up five times), the prize card
// comes out, and then the buttons: wear a won skin, double the prize through a rewarded
// video, open the same shop offer again, continue (the next box in the queue, else the main
// menu; also the back key). The prize was credited when the box was opened; this scene
// only credits the second half of a doubled prize.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/core/LootBoxType.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemsSprites.h"
#include "game/services/IBackAction.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
}  // namespace engine
class UI_OpenLootboxPanel;

class OpenChestSceneController : public engine::Behaviour, public IBackAction {
public:
    static constexpr float kSpeedUpTimeScale = 5.0f;
    static constexpr float kOpeningDelay = 0.1f;      // seconds before the chest comes
    static constexpr float kWearButtonDelay = 0.5f;   // seconds after the card has landed
    static constexpr float kWearButtonSeconds = 0.4f;
    static constexpr const char* kPlayTrigger = "Play";
    static constexpr const char* kAnimationFinishedEvent = "OnAnimationFinished";

    engine::Ref<UI_OpenLootboxPanel> openLootboxPanel;
    engine::Ref<engine::Animator> animatedPanel;  // its "Play" ends with kAnimationFinishedEvent
    engine::Ref<engine::Button> speedUpButton;    // the whole screen, while the chest is shut
    engine::Ref<engine::Button> wearButton;
    engine::Ref<engine::Button> doublePrizeButton;
    engine::Ref<engine::Image> doublePrizeIcon;
    engine::Ref<engine::Button> openNextButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::RectTransform> buttonsRow;
    float xPositionForOneButton = 0.0f;
    float xPositionForTwoButtons = 0.0f;
    float xPositionForThreeButtons = 0.0f;
    ItemsSprites itemsSprites;  // the icon of the prize's kind on the double button
    bool useRewardedAds = false;
    LootBoxType openedLootbox = LootBoxType::COMMON;
    ItemInfo receivedItem;
    bool isChestOpen = false;

    void OpenLootbox(LootBoxType type, const ItemInfo& item);
    void OnSpeedUp();
    void OnChestOpened();
    void OnAnimationFinished();
    void OnWear();
    void OnDoublePrize();
    // The video's reward: the same prize once more, shown doubled; once.
    void DoublePrize();
    void OnContinue();
    void OnOpenNext();
    void ArrangeButtons();
    void OnBackAction() override;

    bool IsShowing() const { return showing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine Opening();
    engine::Coroutine ShowWearButton();
    void SubscribeReward(bool on);
    void Leave(const char* scene);
    void ShowButton(engine::Button* button, bool shown);

    bool showing_ = false;  // a box is being shown
    bool doubled_ = false;
    bool leaving_ = false;
};
