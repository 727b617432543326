// What the game asks of the platform it runs on: the store page where the game is rated and
// whether the fine-location permission is granted (advertising may use the location only then).
#pragma once
#include <string>

class IPlatformUtilities {
public:
    virtual ~IPlatformUtilities() = default;
    virtual std::string GetRateApplicationURL() = 0;
    virtual bool IsLocationPermissionGranted() = 0;
};
