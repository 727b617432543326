// For platforms the game has no utilities for: no rating page, no location.
#pragma once
#include "game/services/IPlatformUtilities.h"

class NullPlatformUtilities : public IPlatformUtilities {
public:
    std::string GetRateApplicationURL() override { return ""; }
    bool IsLocationPermissionGranted() override { return false; }
};
