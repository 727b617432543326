/*
 * Turns each choice of menu into an opener call. An opener that stays in this scene stores the
 * menu in Globals, raises OnMenuChanged and passes a template to CoverAndSwitch, which replaces
 * the sub-menu in the middle of the cover's fade. An unlocked rivalry tab instead waits for a
 * connection check and then loads another scene. Callbacks that finish later hold a Ref to the
 * controller and test it, since the menu may be gone by then.
 */
#include "game/frontend/UI_MainMenuController.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/career/PlayerLevels.h"
#include "game/career/UI_LevelUP.h"
#include "game/career/WorldsData.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ICountryMapMenu.h"
#include "game/frontend/UI_BotPanelBehaviour.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_RivalryTabLock.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/net/ConnectionTracker.h"
#include "game/net/ConnectionValidator.h"
#include "game/services/RODO.h"
#include "game/services/AdsController.h"
#include "game/services/AudioController.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"

namespace {
// Held in the runtime's run state, so the static accessor gives every controller of a run the same
// event and a new run starts without old listeners.
struct MainMenuEvents {
    engine::Event<UIMenuType> onMenuChanged;
};
}  // namespace

engine::Event<UIMenuType>& UI_MainMenuController::OnMenuChanged() {
    return engine::Runtime::current().RunState<MainMenuEvents>().onMenuChanged;
}

UIMenuType UI_MainMenuController::CurrentMenu() const {
    const Globals* globals = Globals::instance();
    return globals ? globals->LastMenu : UIMenuType::Non;
}

void UI_MainMenuController::SetCurrentMenu(UIMenuType menu) {
    // Stored before the event is raised, so a listener that reads CurrentMenu already gets the new
    // value. Without Globals the event still fires, but CurrentMenu keeps returning Non.
    if (Globals* globals = Globals::instance()) globals->LastMenu = menu;
    OnMenuChanged().Invoke(menu);
}

const WorldsData* UI_MainMenuController::Worlds() const {
    return worlds ? worlds : engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
}

const WorldData* UI_MainMenuController::LastVisitedWorld() const {
    const Globals* globals = Globals::instance();
    const WorldsData* all = Worlds();
    if (!globals || !all || globals->LastVisitedWorld == 0) return nullptr;
    return all->GetWorld(globals->LastVisitedWorld);
}

void UI_MainMenuController::SetLastVisitedWorld(const WorldData* world) {
    // Worlds are numbered from 1, so 0 stands for none.
    if (Globals* globals = Globals::instance()) globals->LastVisitedWorld = world ? world->worldID : 0;
}

void UI_MainMenuController::Awake() {
    // The cover fades in game time, so a time scale left at 0 would stall it and the sub-menu
    // behind it would never change.
    engine::Time::SetTimeScale(1.0f);
    if (!mainMenuCover) mainMenuCover = engine::FindObjectOfType<UI_MainMenuCover>(true);
    if (AudioController* audio = AudioController::Instance()) audio->StartTransitionToMenu();
    engine::Input::SetMultiTouchEnabled(false);
}

void UI_MainMenuController::OnEnable() {
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->RegisterObject(this);
}

void UI_MainMenuController::OnDisable() {
    if (Globals* globals = Globals::instance(); globals && globals->backManager)
        globals->backManager->UnregisterObject(this);
}

void UI_MainMenuController::Start() {
    // Reopens the stored menu; Non, when nothing is stored, reaches the default case and opens the
    // career menu.
    SwitchMenu(CurrentMenu());
    CheckLevelUps();
    // Consent first where it is asked (a fresh player in the Union sees the panel over the
    // menu); advertising then starts once per run, and only after the consent.
    RODO::TryOpenRODOPanel();
    if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
}

void UI_MainMenuController::SwitchMenu(UIMenuType menu) {
    switch (menu) {
        case UIMenuType::CarrierMap:
            if (const WorldData* world = LastVisitedWorld()) OpenCountryMap(world);
            else OpenCareerMenu();
            break;
        case UIMenuType::Rivalry:
            OpenRivalryMenu();
            break;
        case UIMenuType::Lootboxes:
            OpenChestsMenu();
            break;
        default:
            OpenCareerMenu();
            break;
    }
    // Non is passed on as Carrier, matching the default case above, which opens the career menu
    // for it.
    if (botMenu) botMenu->ToggleButton(menu == UIMenuType::Non ? UIMenuType::Carrier : menu);
}

void UI_MainMenuController::ShowSubMenu(const engine::Template& menu, const WorldData* world) {
    // The old sub-menu goes before the new one is made, so there is at most one; an empty template
    // leaves none.
    if (subMenuInstance) engine::Object::Destroy(*subMenuInstance);
    subMenuInstance = nullptr;
    if (!menu) return;
    engine::GameObject& made = engine::Instantiate(menu, subMenuParent.get());
    made.SetActive(true);
    subMenuInstance = made;
    if (world)
        if (auto* map = made.GetComponentInChildren<ICountryMapMenu>()) map->SpawnMapOfCountry(*world);
}

void UI_MainMenuController::CoverAndSwitch(const engine::Template& menu, const WorldData* world) {
    // Counts each opening, including those without a cover, so a rivalry check still waiting can
    // tell that its answer is out of date.
    ++menuChanges_;
    engine::Ref<UI_MainMenuController> self(this);
    // The world is carried as its ID and looked up again when the change runs, so no pointer to it
    // is kept through the fade. 0 means no map is spawned.
    const int worldId = world ? world->worldID : 0;
    // The template is captured by reference and read only at mid-fade, so callers must pass one
    // that lives as long as the controller, such as its own template members; a temporary would be
    // gone by then.
    auto change = [self, &menu, worldId] {
        if (!self) return;
        const WorldsData* all = self->Worlds();
        self->ShowSubMenu(menu, worldId && all ? all->GetWorld(worldId) : nullptr);
    };
    if (!mainMenuCover) {
        change();
        return;
    }
    // Set before CoverAction, which may run it at once when there is nothing to fade. It replaces
    // a change still waiting, so of two quick choices only the later one is built.
    mainMenuCover->midFadeAction = change;
    mainMenuCover->CoverAction();
}

void UI_MainMenuController::OpenCareerMenu() {
    // Coming from another tab, the career tab returns to the country visited last. Only from the
    // map itself does it go on to the career menu: chests with world 3 stored reopens map 3, while
    // map 3 leads to the career menu and forgets the world.
    if (const WorldData* world = LastVisitedWorld(); world && CurrentMenu() != UIMenuType::CarrierMap) {
        OpenCountryMap(world);
        return;
    }
    SetLastVisitedWorld(nullptr);
    SetCurrentMenu(UIMenuType::Carrier);
    if (topMenu) topMenu->ShowHideStarsPanel(false);
    CoverAndSwitch(careerMenuTemplate);
}

void UI_MainMenuController::OpenCountryMap(const WorldData* world) {
    if (!world) {
        // This cannot loop, because OpenCareerMenu calls back only with a world that is not null.
        OpenCareerMenu();
        return;
    }
    SetLastVisitedWorld(world);
    if (topMenu) topMenu->ShowStarsBackButton();
    SetCurrentMenu(UIMenuType::CarrierMap);
    CoverAndSwitch(countryMapMenuTemplate, world);
}

void UI_MainMenuController::OpenRivalryMenu() {
    // The locked panel is an ordinary sub-menu and needs no connection, so it is settled before
    // the checks below.
    if (UI_RivalryTabLock::IsLocked()) {
        if (topMenu) topMenu->ShowHideStarsPanel(true);
        SetCurrentMenu(UIMenuType::Rivalry);
        CoverAndSwitch(rivalryMenuTemplate);
        return;
    }

    const ConnectionTracker* tracker = ConnectionTracker::instance();
    if (!tracker || !tracker->IsConnected()) {
        ShowNoInternet();
        SwitchMenu(UIMenuType::Carrier);
        return;
    }
    // One check at a time: further presses are ignored until the first has its answer.
    if (checkingConnection_) return;
    checkingConnection_ = true;
    // If the count was 4, the check holds 5; opening the chests meanwhile makes it 6, and the
    // answer is dropped.
    const int asked = ++menuChanges_;
    engine::Ref<UI_MainMenuController> self(this);
    ConnectionValidator::Validate(
        [self, asked](bool online) {
            if (!self) return;
            // Cleared before the test for a stale answer; otherwise a dropped answer would leave
            // the flag set and block every later check.
            self->checkingConnection_ = false;
            // Another tab was chosen meanwhile: that choice stands.
            if (self->menuChanges_ != asked) return;
            if (online) {
                LoadingCanvasController::LoadScene(std::string(SceneNames::LocalMultiplayerLobby));
                return;
            }
            self->ShowNoInternet();
            self->SwitchMenu(UIMenuType::Carrier);
        },
        kRivalryConnectionCheckSeconds);
}

void UI_MainMenuController::OpenChestsMenu() {
    if (topMenu) topMenu->ShowHideStarsPanel(true);
    SetCurrentMenu(UIMenuType::Lootboxes);
    CoverAndSwitch(lootBoxMenuTemplate);
}

void UI_MainMenuController::OnBackAction() {
    // The current menu is still CarrierMap here, so OpenCareerMenu skips its return to the map and
    // shows the career menu.
    if (CurrentMenu() == UIMenuType::CarrierMap) SwitchMenu(UIMenuType::Carrier);
}

void UI_MainMenuController::CheckLevelUps() {
    const PlayerLevels* levels = playerLevels ? playerLevels : PlayerLevels::Asset();
    if (!levels) return;
    engine::Ref<UI_MainMenuController> self(this);
    levels->PayLevelUps([self](const LevelUpSummary& summary) {
        if (self) self->ShowLevelUpPanel(summary);
    });
}

void UI_MainMenuController::ShowLevelUpPanel(const LevelUpSummary& summary) {
    // Without a template the summary is not shown and the menu audio filter is left as it is.
    if (!levelUpPanelTemplate) return;
    engine::GameObject& panel = engine::Instantiate(levelUpPanelTemplate, panelsParent.get());
    if (auto* levelUp = panel.GetComponentInChildren<UI_LevelUP>()) levelUp->Setup(summary);
    if (AudioController* audio = AudioController::Instance()) audio->SetMenuFilterEnabled(true);
}

void UI_MainMenuController::ShowNoInternet() {
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet);
}
