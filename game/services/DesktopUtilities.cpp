/*
 * Reads the rating address from the game settings on each call.
 */
#include "game/services/DesktopUtilities.h"

#include "game/core/GameSettings.h"

std::string DesktopUtilities::GetRateApplicationURL() {
    return GameSettings::StorePageUrl();
}
