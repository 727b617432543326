// What AdsController asks of an advertising back end. The game has one: HouseAdsManager.
#pragma once
#include "engine/core/Event.h"

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // Raised when a rewarded video has earned its reward.
    virtual engine::Event<>& OnRewardedAdWatched() = 0;
    // Raised when an interstitial has closed and the game is back.
    virtual engine::Event<>& OnInterstitialAdClosed() = 0;
    virtual bool InterstitialAdLoaded() const = 0;
    virtual bool RewardedAdLoaded() const = 0;
    // Sets the back end up; true when it is ready to load ads.
    virtual bool InitializeAds() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void SetBannerVisibility(bool visible) = 0;
};
