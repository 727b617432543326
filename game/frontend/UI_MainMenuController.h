// The "MainMenu" scene's controller: a top panel, a bottom tab bar and one sub-menu at a time
// in between (the career menu, a country's map, the locked rivalry panel or the chests menu).
// Every change of sub-menu happens behind the menu cover. The open menu and the country
// visited are kept in Globals, so the menu reopens where it was left after a race or another
// scene. When it starts it pays the level-ups the saved experience allows, in one panel.
//
// The back key (while it is the newest registration) returns from a country map to the
// career menu and does nothing elsewhere.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/UIMenuType.h"
#include "game/services/IBackAction.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct LevelUpSummary;
struct PlayerLevels;
struct WorldData;
struct WorldsData;
class UI_BotPanelBehaviour;
class UI_MainMenuCover;
class UI_TopPanelBehaviour;

class UI_MainMenuController : public engine::Behaviour, public IBackAction {
public:
    static constexpr float kRivalryConnectionCheckSeconds = 2.0f;

    // Raised with the new value whenever CurrentMenu is set. Per run.
    static engine::Event<UIMenuType>& OnMenuChanged();

    engine::Ref<UI_TopPanelBehaviour> topMenu;
    engine::Ref<UI_BotPanelBehaviour> botMenu;
    engine::Template levelUpPanelTemplate;
    engine::Template careerMenuTemplate;
    engine::Template rivalryMenuTemplate;
    engine::Template lootBoxMenuTemplate;
    engine::Template countryMapMenuTemplate;
    const PlayerLevels* playerLevels = nullptr;  // PlayerLevels::Asset() when left empty
    const WorldsData* worlds = nullptr;          // the career's worlds asset when left empty
    engine::Ref<UI_MainMenuCover> mainMenuCover;  // found in the scene when created
    engine::Ref<engine::GameObject> subMenuInstance;
    engine::Ref<engine::Transform> subMenuParent;  // where sub-menus go
    engine::Ref<engine::Transform> panelsParent;   // where the level-up panel goes

    UIMenuType CurrentMenu() const;
    void SetCurrentMenu(UIMenuType menu);
    // The country whose map was visited last, or nullptr.
    const WorldData* LastVisitedWorld() const;
    void SetLastVisitedWorld(const WorldData* world);

    void SwitchMenu(UIMenuType menu);
    void OpenCareerMenu();
    void OpenCountryMap(const WorldData* world);
    void OpenRivalryMenu();
    void OpenChestsMenu();
    void OnBackAction() override;

    // A rivalry connection check is under way (the tab was chosen at the unlock level).
    bool IsCheckingConnection() const { return checkingConnection_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowSubMenu(const engine::Template& menu, const WorldData* world = nullptr);
    void CoverAndSwitch(const engine::Template& menu, const WorldData* world = nullptr);
    void CheckLevelUps();
    void ShowLevelUpPanel(const LevelUpSummary& summary);
    void ShowNoInternet();
    const WorldsData* Worlds() const;

    bool checkingConnection_ = false;
    int menuChanges_ = 0;  // counts openings, so a late connection answer knows it is stale
};
