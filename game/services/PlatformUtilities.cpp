/*
 * Answers platform questions through one IPlatformUtilities object, chosen on first use and kept
 * in the current Runtime's state. SetImplementation can swap that object before or after the first
 * use; OpenURL bypasses it and goes straight to the engine.
 */
#include "game/services/PlatformUtilities.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/services/DesktopUtilities.h"
#include "game/services/NullPlatformUtilities.h"

namespace {

struct PlatformUtilitiesState {
    std::unique_ptr<IPlatformUtilities> implementation;
};

std::unique_ptr<IPlatformUtilities> ForThisPlatform() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::LinuxPlayer:
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::OSXPlayer: return std::make_unique<DesktopUtilities>();
        // The mobile platforms leave the switch and, like a platform not listed, get the null
        // version, so callers always have an object to ask.
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::IPhonePlayer: break;
    }
    return std::make_unique<NullPlatformUtilities>();
}

}  // namespace

IPlatformUtilities& PlatformUtilities::Implementation() {
    auto& state = engine::Runtime::current().RunState<PlatformUtilitiesState>();
    if (!state.implementation) state.implementation = ForThisPlatform();
    return *state.implementation;
}

// Destroys the previous object, so references taken from Implementation earlier become invalid.
// Passing null makes the next use choose by platform again.
void PlatformUtilities::SetImplementation(std::unique_ptr<IPlatformUtilities> implementation) {
    engine::Runtime::current().RunState<PlatformUtilitiesState>().implementation = std::move(implementation);
}

std::string PlatformUtilities::RateApplicationURL() {
    return Implementation().GetRateApplicationURL();
}

bool PlatformUtilities::IsLocationPermissionGranted() {
    return Implementation().IsLocationPermissionGranted();
}

void PlatformUtilities::OpenURL(const std::string& url) {
    engine::Application::OpenURL(url);
}
