// The static facade over the platform's utilities: one implementation, made when the facade is
// first used in a run (DesktopUtilities on desktops, NullPlatformUtilities elsewhere), and the
// one way the game opens a web address (the desktop's handler; only http and https).
#pragma once
#include <memory>
#include <string>

#include "game/services/IPlatformUtilities.h"

struct PlatformUtilities {
    static std::string RateApplicationURL();
    static bool IsLocationPermissionGranted();
    // Opens a web page in the system's browser; other addresses are logged and refused.
    static void OpenURL(const std::string& url);

    // The implementation in use, made on first use.
    static IPlatformUtilities& Implementation();
    // Puts another implementation in place for this run (tests, ports).
    static void SetImplementation(std::unique_ptr<IPlatformUtilities> implementation);
};
