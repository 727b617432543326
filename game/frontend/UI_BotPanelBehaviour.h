// The main menu's bottom bar: the career, rivalry and chests tabs (one highlighted at a time)
// and the character button, which leaves for the character scene. Each handler is bound to
// its button's click by the scene.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/UIMenuType.h"
#include "game/frontend/UI_TabButton.h"

class UI_MainMenuController;

class UI_BotPanelBehaviour : public engine::Behaviour {
public:
    engine::Ref<UI_TabButton> CharacterButton;
    engine::Ref<UI_TabButton> CareerButton;
    engine::Ref<UI_TabButton> RivalryButton;
    engine::Ref<UI_TabButton> ChestsButton;
    engine::Ref<UI_MainMenuController> mainMenuController;
    // The tabs that highlight one at a time: career, rivalry, chests (filled when created).
    std::vector<engine::Ref<UI_TabButton>> ToggleGroup;

    // The tab of a main-menu type: Carrier and CarrierMap the career tab, Rivalry and
    // Lootboxes theirs; other types change nothing.
    void ToggleButton(UIMenuType menu);
    // Every tab of the group to its resting look, then `button` highlighted.
    void ToggleThisButton(UI_TabButton* button);

    void CareerButtonPressed();
    void RivalryButtonPressed();
    void ChestsButtonPressed();
    void CharacterButtonPressed();

protected:
    void Awake() override;
};
