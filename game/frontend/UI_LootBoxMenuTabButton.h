// One tab button of the lootbox menu: its selected look while pressed, and releasing a tab
// that is not selected selects it (the button sound, then onSelected). A finger that slides
// off before lifting leaves the tab as it was.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class UI_LootBoxMenuTabButton : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> selectedSprite;
    // Shown while the tab is selected: a mark of a shape, where the two sprites differ in colour.
    engine::Ref<engine::GameObject> selectedMark;
    bool isPressed = false;
    bool isSelected = false;
    engine::Event<> onSelected;  // the player chose this tab

    // Marks the tab (selected look) or unmarks it (normal look); raises nothing.
    void SetSelected(bool selected);

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

private:
    void ShowSprite(bool selectedLook);
};
