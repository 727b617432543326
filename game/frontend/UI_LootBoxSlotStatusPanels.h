// The status panels under a lootbox slot, one per box state, and the panel's pressable
// graphics. A slot makes the panel of its box's state and hands it what it shows.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// The status panel's image: the pressed sprite while a finger is down on the slot.
class UI_SlotStatusPanelGraphics : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> pressedSprite;

    void SetPressed(bool pressed);
};

// Waiting: how long the box will take to unlock.
class UI_SlotStatusPanel_TimeLocked : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeText;

    void Setup(int secondsToOpen);
};

// Unlocking: the time left and a bar filled to the share left.
class UI_SlotStatusPanel_TimeUnboxing : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> fillBar;
    float initialTimeOnTimer = 0.0f;  // seconds the whole unlocking takes

    void Setup(float initialSeconds);
    void UpdateTime(float remainingSeconds);
};

// Unlocked: nothing but the ready look.
class UI_SlotStatusPanel_ReadyToOpen : public engine::Behaviour {};

// Waiting while another box unlocks: the money that opens it at once.
class UI_SlotStatusPanel_MoneyUnboxing : public engine::Behaviour {
public:
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::RectTransform> row;  // the price and its coin, laid out again

    void Setup(int price);
};

// The seconds a countdown shows: whole seconds, rounded up, so "0s" means done.
int ShownSeconds(float remainingSeconds);
