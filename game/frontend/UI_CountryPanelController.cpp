/*
 * Fills one country's panel from a WorldData record and passes that record on when the panel is
 * pressed. Initialize copies the record into `world` first, because the flag, name and stars below
 * it are read from that copy and OpenWorldMap later hands the same copy to the main menu. Call
 * Initialize before the panel can be pressed.
 */
#include "game/frontend/UI_CountryPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/GameProgress.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/frontend/UI_MainMenuController.h"

void UI_CountryPanelController::Awake() {
    if (!mainMenu) mainMenu = engine::FindObjectOfType<UI_MainMenuController>();
}

void UI_CountryPanelController::Initialize(const WorldData& worldData, int /*ownedStars*/) {
    world = worldData;
    GameProgress* progress = GameProgress::instance();
    // Showing the panel also changes progress: the country's first level is unlocked whatever the
    // player's stars. A country without a level 0 is skipped.
    if (progress)
        if (const LevelData* first = world.GetWorldLevel(0)) progress->UnlockLevel(first->levelID);
    if (unlockedCountryPanel) unlockedCountryPanel->SetActive(true);
    if (lockedCountryPanel) lockedCountryPanel->SetActive(false);
    if (moreStarsText) moreStarsText->gameObject().SetActive(false);

    // The icon keeps its current sprite when the library finds none.
    if (worldIcon)
        if (auto flag = ArtLibrary::FindSprite(world.worldIcon))
            worldIcon->sprite = std::move(flag);
    const LanguageController* language = LanguageController::instance();
    if (worldName) {
        worldName->text =
            language ? language->GetStringWithNewLinesAndSpaces(world.worldNameSection) : "";
        worldName->color = world.worldNameColor;
    }
    worldStarsValue = progress ? progress->GetWorldStars(world) : 0;
    if (worldStars && language)
        worldStars->text = language->GetFormatedString(TextIdentifiers::Id("Career_CountryStars"),
                                                       worldStarsValue, world.MaxWorldStars());
    // The > 0 test matters for a country with no stars to win, where 0 >= 0 would show the frame.
    if (goldenFrame)
        goldenFrame->gameObject().SetActive(world.MaxWorldStars() > 0 &&
                                            worldStarsValue >= world.MaxWorldStars());
}

void UI_CountryPanelController::OpenWorldMap() {
    if (!mainMenu) mainMenu = engine::FindObjectOfType<UI_MainMenuController>();
    if (!mainMenu) return;
    // The main menu looks the country up again by its number, so hand it the asset's record.
    mainMenu->OpenCountryMap(&world);
}
