/*
 * Decides once, when the menu starts, whether the first lesson shows, and ties the back key to it.
 * Start must find the right last menu, the lesson enabled and a country with levels; failing one,
 * it shows and registers nothing. Showing, hiding and destruction all go through SetRegistered, so
 * the back manager is told only of real changes.
 */
#include "game/frontend/UI_CountryTutorial.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/career/GameProgress.h"
#include "game/career/TutorialsHelper.h"
#include "game/career/WorldsData.h"
#include "game/frontend/UI_CountryPanelController.h"
#include "game/services/BackManager.h"
#include "game/services/Globals.h"

void UI_CountryTutorial::Start() {
    const Globals* globals = Globals::instance();
    if (!globals || globals->LastMenu != UIMenuType::Carrier) return;
    if (!TutorialsHelper::IsCountryTutorialEnabled()) return;
    // A country already set on the component wins; the lookup by level is only the fallback.
    if (world.levelsData.empty())
        if (const auto* all = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath))
            if (const WorldData* first = all->GetWorldOfLevel(TutorialsHelper::kTutorialLevelId)) world = *first;
    if (world.levelsData.empty()) return;  // no career to point at: the menu stays free

    for (const auto& object : tutorialObjects)
        if (object) object->SetActive(true);
    if (countryToInitialize) {
        const GameProgress* progress = GameProgress::instance();
        countryToInitialize->Initialize(world, progress ? progress->GetOwnedStars() : 0);
    }
    shown_ = true;
    SetRegistered(true);
}

void UI_CountryTutorial::DisableTutorial() {
    for (const auto& object : tutorialObjects)
        if (object) object->SetActive(false);
    shown_ = false;
    SetRegistered(false);
}

// Covers a menu destroyed while the lesson still shows.
void UI_CountryTutorial::OnDestroy() { SetRegistered(false); }

void UI_CountryTutorial::SetRegistered(bool on) {
    if (on == registered_) return;
    BackManager* manager = BackManager::instance();
    // Returns before registered_ changes, so the flag records only what the manager was really
    // told.
    if (!manager) return;
    if (on)
        manager->RegisterObject(this);
    else
        manager->UnregisterObject(this);
    registered_ = on;
}
