// The game's one way to advertising: rewarded videos that double a prize, an interstitial
// and a banner that no screen asks for yet. Screens wait for a rewarded video through
// OnRewardedAdWatched. Advertising starts with InitializeAds, once per run and only once the
// privacy consent allows it (RODO::ConsentGiven): the main menu and the nickname scene call it
// when they start, the consent panel when the player agrees, whichever comes first.
#pragma once
#include "engine/core/Event.h"
#include "game/core/InterfaceRef.h"
#include "game/core/Singleton.h"
#include "game/services/IAdsManager.h"

class AdsController : public Singleton<AdsController> {
public:
    InterfaceRef<IAdsManager> AdsManager;  // the ad manager on this object
    bool initialized = false;

    // Per run; screens add their handler while they wait and remove it when they leave.
    static engine::Event<>& OnRewardedAdWatched();
    static engine::Event<>& OnInterstitialAdClosed();

    void Awake() override;

    // Sets the ad manager up when not done yet and the consent allows it; otherwise nothing.
    void InitializeAds();
    bool RewardedAdLoaded() const;
    bool InterstitialAdLoaded() const;
    // Log the attempt; show only what is loaded (a request for a missing ad is dropped and
    // no event follows).
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowBannerPlacement();
    void HideBannerPlacement();
    // Whether the device lets the game use its precise location (for ad targeting).
    bool IsLocationGranted() const;
};
