// The notice on the main menu's chests button: the number of boxes held, slid in when a box
// was offered to the slots since the chests were last looked at (stored setting
// "ShouldOpenChestNotification"), also after a box lost to full slots. Opening the chests
// menu hides it and clears the setting.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/core/LootBoxType.h"
#include "game/core/UIMenuType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class UI_ChestsNotifications : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.4f;

    engine::Ref<engine::Text> countText;
    engine::Ref<engine::RectTransform> notice;  // what slides; this object when unset
    engine::Ref<engine::CanvasGroup> group;     // fades with the slide; may be absent
    engine::Vector2 hiddenOffset{0.0f, 0.0f};
    engine::Vector2 visibleOffset{0.0f, 0.0f};
    float visibleAmount = 0.0f;  // 0 hidden .. 1 shown

    void Show();
    void Hide();
    bool IsShown() const { return visibleAmount > 0.0f; }
    void RefreshCount();
    // Places the notice for an amount (clamped to 0..1).
    void SetVisibleAmount(float amount);

    void OnTryAddLootbox(LootBoxType type, bool added);
    void OnMenuChanged(UIMenuType menu);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool sliding_ = false;
};
