// One offer of the lootbox shop: a type table or a bundle with its money price. Pressing it
// opens the preview of what it holds with the buy button; buying pays, opens the boxes and
// goes to the opening scene, and without enough money nothing happens.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/economy/LootBoxInfo.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class UI_ItemsPreviewPanel;

class UI_OpenLootboxPreview : public engine::Behaviour {
public:
    LootBoxInfo lootboxInfo;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> button;  // the offer itself
    engine::Template previewPanelTemplate;
    engine::Ref<engine::Transform> previewPanelParent;  // over the whole menu
    engine::Ref<UI_ItemsPreviewPanel> openPreviewPanel;

    void OnPressed();
    // Buys the offer; on success loads the opening scene.
    bool Buy();

protected:
    void Awake() override;
    void Start() override;
};
