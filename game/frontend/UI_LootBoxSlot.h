// One lootbox slot of the slots view: the chest of the box it holds (or the empty look) and
// the status panel of the box's state. Pressing the slot shows the panel's pressed look;
// lifting on it opens a waiting box for money at once, or the preview of the box's prizes
// with the one button its state allows. An unlocking box counts down here, fed with real
// time by GlobalTimer through the slot's LootBoxUnboxingTimer.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/LootBoxesInInventory.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine
class LootBoxUnboxingTimer;
class UI_ItemsPreviewPanel;
class UI_SlotStatusPanel_TimeUnboxing;

class UI_LootBoxSlot : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    int32_t slotId = 0;
    engine::Ref<engine::Image> chestImage;
    std::shared_ptr<engine::Sprite> commonChestSprite;
    std::shared_ptr<engine::Sprite> epicChestSprite;
    std::shared_ptr<engine::Sprite> legendaryChestSprite;
    engine::Ref<engine::GameObject> emptyLook;  // shown while the slot holds no box

    engine::Template timeLockedPanelTemplate;
    engine::Template timeUnboxingPanelTemplate;
    engine::Template readyToOpenPanelTemplate;
    engine::Template moneyUnboxingPanelTemplate;
    engine::Template commonPreviewPanelTemplate;
    engine::Template epicPreviewPanelTemplate;
    engine::Template legendaryPreviewPanelTemplate;
    engine::Ref<engine::Transform> statusPanelParent;
    engine::Ref<engine::Transform> previewPanelParent;  // over the whole menu

    engine::Ref<engine::GameObject> currentStatusPanel;
    engine::Ref<UI_ItemsPreviewPanel> openPreviewPanel;
    engine::Ref<LootBoxUnboxingTimer> unboxingTimer;  // on this object
    float timer = 0.0f;  // unlock seconds left, while the box unlocks

    // The states of other slots may have changed (unlocking started or ended).
    engine::Event<> onSlotsChanged;

    // The box in this slot now, or nullptr. Valid until the inventory changes.
    LootBoxInInventory* lootBoxInInventoryData() const;
    bool IsEmpty() const { return lootBoxInInventoryData() == nullptr; }

    // Shows the box's chest and the status panel of its state (or the empty look).
    void Refresh();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    // Opens the ready box: its prize is drawn and credited, queued for the opening scene,
    // and the scene is loaded. Nothing for a box that is not ready.
    void OpenBox();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowStatusPanel(const engine::Template& panel);
    void BeginCountdown();
    void OnTimeChanged(float remaining);
    void OnUnlocked();
    void OpenPreview(const LootBoxInInventory& box);
    void StartUnlocking();
    void Skip();
    void SetPressedLook(bool pressed);

    engine::Ref<UI_SlotStatusPanel_TimeUnboxing> unboxingPanel_;
};
