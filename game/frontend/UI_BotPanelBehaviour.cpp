/*
 * Keeps the bottom bar's highlight in step with the open menu. The tab handlers highlight their
 * own tab and then ask mainMenuController to open the menu, while ToggleButton changes only the
 * highlight. Both ways end in ToggleThisButton, which clears the group first so that two tabs are
 * never lit together.
 */
#include "game/frontend/UI_BotPanelBehaviour.h"

#include <string>

#include "game/core/SceneNames.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"

void UI_BotPanelBehaviour::Awake() {
    // The character button is left out, as it leads to another scene and is not highlighted here.
    // The references are copied, so the tabs must be assigned before this runs.
    ToggleGroup = {CareerButton, RivalryButton, ChestsButton};
    ToggleThisButton(CareerButton.get());
}

void UI_BotPanelBehaviour::ToggleThisButton(UI_TabButton* button) {
    for (const engine::Ref<UI_TabButton>& tab : ToggleGroup)
        if (tab) tab->SetActive(false);
    // With a null button the whole group stays unlit.
    if (button) button->SetActive(true);
}

void UI_BotPanelBehaviour::ToggleButton(UIMenuType menu) {
    switch (menu) {
        case UIMenuType::Carrier:
        case UIMenuType::CarrierMap:
            ToggleThisButton(CareerButton.get());
            break;
        case UIMenuType::Rivalry:
            ToggleThisButton(RivalryButton.get());
            break;
        case UIMenuType::Lootboxes:
            ToggleThisButton(ChestsButton.get());
            break;
        default:
            break;
    }
}

void UI_BotPanelBehaviour::CareerButtonPressed() {
    const Globals* globals = Globals::instance();
    // Only Carrier stops the press. From CarrierMap the career menu is opened, and without Globals
    // the check is skipped.
    if (globals && globals->LastMenu == UIMenuType::Carrier) return;
    ToggleThisButton(CareerButton.get());
    if (mainMenuController) mainMenuController->OpenCareerMenu();
}

void UI_BotPanelBehaviour::RivalryButtonPressed() {
    ToggleThisButton(RivalryButton.get());
    if (mainMenuController) mainMenuController->OpenRivalryMenu();
}

void UI_BotPanelBehaviour::ChestsButtonPressed() {
    ToggleThisButton(ChestsButton.get());
    if (mainMenuController) mainMenuController->OpenChestsMenu();
}

void UI_BotPanelBehaviour::CharacterButtonPressed() {
    // This is done before the load, while the menu's controller is still there; without one the
    // scene change still goes ahead.
    if (mainMenuController) mainMenuController->SetLastVisitedWorld(nullptr);
    LoadingCanvasController::LoadScene(std::string(SceneNames::CharacterScene));
}
