/*
 * Passes ad requests from the screens to an ad manager component made on the same object. Awake
 * creates the manager, InitializeAds starts it once consent is given, and the interstitial and
 * rewarded calls forward a request only when such an ad is loaded. The two events live in per-run
 * state rather than in the controller, so a screen can add or remove its handler without an
 * instance.
 */
#include "game/services/AdsController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/services/HouseAdsManager.h"
#include "game/services/PlatformUtilities.h"
#include "game/services/RODO.h"

namespace {

struct AdsEvents {
    engine::Event<> rewardedAdWatched;
    engine::Event<> interstitialAdClosed;
};

AdsEvents& Events() { return engine::Runtime::current().RunState<AdsEvents>(); }

}  // namespace

engine::Event<>& AdsController::OnRewardedAdWatched() { return Events().rewardedAdWatched; }

engine::Event<>& AdsController::OnInterstitialAdClosed() { return Events().interstitialAdClosed; }

void AdsController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    AdsManager = &gameObject().AddComponent<HouseAdsManager>();
}

void AdsController::InitializeAds() {
    if (initialized) return;
    // Where consent is asked, advertising waits for it; the consent panel calls again.
    if (!RODO::ConsentGiven()) {
        engine::Debug::Log("Ads wait for the privacy consent");
        return;
    }
    IAdsManager* manager = AdsManager.get();
    // A missing manager or a failed start leaves the flag false, so a later call tries again;
    // after a success further calls return at the top.
    initialized = manager && manager->InitializeAds();
}

bool AdsController::RewardedAdLoaded() const {
    const IAdsManager* manager = AdsManager.get();
    return manager && manager->RewardedAdLoaded();
}

bool AdsController::InterstitialAdLoaded() const {
    const IAdsManager* manager = AdsManager.get();
    return manager && manager->InterstitialAdLoaded();
}

void AdsController::ShowInterstitialAd() {
    engine::Debug::Log("Trying to show Interstitial AD");
    // The loaded check is also the null check: it is false without a manager, so the pointer is
    // used only when there is one.
    if (InterstitialAdLoaded()) AdsManager->ShowInterstitialAd();
}

void AdsController::ShowRewardedAd() {
    engine::Debug::Log("Trying to show Rewarded AD");
    if (RewardedAdLoaded()) AdsManager->ShowRewardedAd();
}

void AdsController::ShowBannerPlacement() {
    if (IAdsManager* manager = AdsManager.get()) manager->SetBannerVisibility(true);
}

void AdsController::HideBannerPlacement() {
    if (IAdsManager* manager = AdsManager.get()) manager->SetBannerVisibility(false);
}

bool AdsController::IsLocationGranted() const { return PlatformUtilities::IsLocationPermissionGranted(); }
