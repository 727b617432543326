// Linux, Windows and macOS: the game is rated on its store page (the setting links.store_page,
// "{0}" replaced by app.package_id). A desktop has no location permission to grant, so the
// location is never used.
#pragma once
#include "game/services/IPlatformUtilities.h"

class DesktopUtilities : public IPlatformUtilities {
public:
    std::string GetRateApplicationURL() override;
    bool IsLocationPermissionGranted() override { return false; }
};
