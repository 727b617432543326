/*
 * Passes ad requests on to a HouseAdNetwork component and raises AdsController's events when the
 * network calls back. Awake fills the network reference that the other methods lean on, so it has
 * to run before InitializeAds, which returns false without a network. The events belong to
 * AdsController, and this class holds no handler list of its own.
 */
#include "game/services/HouseAdsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/services/AdsController.h"

void HouseAdsManager::Awake() {
    // A network already in the scene is preferred and keeps its own setup; one is added to this
    // object when the search finds none.
    HouseAdNetwork* found = engine::FindObjectOfType<HouseAdNetwork>(true);
    network = found ? found : &gameObject().AddComponent<HouseAdNetwork>();
}

engine::Event<>& HouseAdsManager::OnRewardedAdWatched() { return AdsController::OnRewardedAdWatched(); }

engine::Event<>& HouseAdsManager::OnInterstitialAdClosed() {
    return AdsController::OnInterstitialAdClosed();
}

// Answers false, not an error, while there is no network, so callers can ask before Awake has run.
bool HouseAdsManager::InterstitialAdLoaded() const {
    return network && network->IsAdReady(FullscreenPlacement);
}

bool HouseAdsManager::RewardedAdLoaded() const {
    return network && network->IsAdReady(RewardedVideoAd);
}

bool HouseAdsManager::InitializeAds() {
    HouseAdNetwork* ads = network.get();
    if (!ads) return false;
    // The handlers capture a Ref and test it on each call, so a callback that arrives after this
    // manager is gone does nothing.
    engine::Ref<HouseAdsManager> self(this);

    ads->onUserEarnedIncentive += [self](const std::string& incentive) {
        if (HouseAdsManager* m = self.get()) m->OnUserEarnedIncentive(incentive);
    };
    ads->onApplicationResumedAfterAd += [self](const std::string& placement) {
        if (HouseAdsManager* m = self.get()) m->OnApplicationResumedAfterAd(placement);
    };

    HouseAdNetwork::Configuration configuration;
    configuration.consentRequired = true;
    configuration.managedConsentType = 0;
    const AdsController* controller = AdsController::instance();
    // With no AdsController alive the location counts as not granted.
    configuration.useGeolocation = controller && controller->IsLocationGranted();
    configuration.debugShakeGesture = false;

    engine::Ref<HouseAdNetwork> weakNetwork(ads);
    ads->onConsentFailedToLoad += [weakNetwork](const std::string& message) {
        engine::Debug::LogError(message);
        if (HouseAdNetwork* n = weakNetwork.get()) n->ReloadConsent();
    };
    ads->onConsentFailedToShow += [](const std::string& message) { engine::Debug::LogError(message); };
    ads->onConsentNeedsUserInterface += [weakNetwork] {
        engine::Debug::Log("OnManagedConsentNeedsUserInterfaceDelegate");
        if (HouseAdNetwork* n = weakNetwork.get()) n->OpenConsentEditor();
    };

    // Comes after the handlers are attached, so a consent callback raised during Initialize
    // already finds them.
    ads->Initialize(configuration);

    // The flag keeps a repeated call from creating the two placements again. The banner is left
    // out here and waits for its first showing.
    if (!placementsCreated) {
        ads->CreatePlacement(std::string(FullscreenPlacement), HouseAdNetwork::PlacementSize::Fullscreen);
        ads->StartAutoReload(std::string(FullscreenPlacement));
        ads->CreatePlacement(std::string(RewardedVideoAd), HouseAdNetwork::PlacementSize::Rewarded);
        ads->StartAutoReload(std::string(RewardedVideoAd));
        placementsCreated = true;
    }

    version = ads->Version();
    engine::Debug::Log("House ads version: " + version);
    return true;
}

void HouseAdsManager::ShowInterstitialAd() {
    engine::Debug::Log("Showing Interstitial Ad");
    if (network) network->Show(FullscreenPlacement);
}

void HouseAdsManager::ShowRewardedAd() {
    engine::Debug::Log("Showing Rewarded Ad");
    if (network) network->Show(RewardedVideoAd);
}

void HouseAdsManager::SetBannerVisibility(bool visible) {
    HouseAdNetwork* ads = network.get();
    if (!ads) return;
    // Created on the first request to show it; hiding a banner that was never shown creates
    // nothing.
    if (visible && !ads->HasPlacement(BannerPlacement)) {
        ads->CreatePlacement(std::string(BannerPlacement), HouseAdNetwork::PlacementSize::Banner);
        ads->StartAutoReload(std::string(BannerPlacement));
    }
    ads->SetBannerVisible(BannerPlacement, visible);
}

// The incentive's text is logged and goes no further: the event carries no argument, so listeners
// learn that a reward was earned but not which.
void HouseAdsManager::OnUserEarnedIncentive(const std::string& incentive) {
    engine::Debug::Log("OnUserEarnedIncentive: " + incentive);
    engine::Event<>& watched = AdsController::OnRewardedAdWatched();
    if (watched.HasHandlers()) watched.Invoke();
}

void HouseAdsManager::OnApplicationResumedAfterAd(const std::string& placement) {
    // The callback names the placement that was closed. Without this test, coming back from a
    // rewarded video would also count as a closed interstitial.
    if (placement != FullscreenPlacement) return;
    engine::Event<>& closed = AdsController::OnInterstitialAdClosed();
    if (closed.HasHandlers()) closed.Invoke();
}
