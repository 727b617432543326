// The ad manager over the game's own ad network (HouseAdNetwork): sets the network up with the
// consent settings and the two placements, "FullscreenPlacement" (the interstitial) and
// "RewardedVideoAd" (the rewarded video), and turns the network's callbacks into
// AdsController's events.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/IAdsManager.h"

class HouseAdsManager : public engine::Behaviour, public IAdsManager {
public:
    static constexpr std::string_view FullscreenPlacement = "FullscreenPlacement";
    static constexpr std::string_view RewardedVideoAd = "RewardedVideoAd";
    static constexpr std::string_view BannerPlacement = "BannerPlacement";

    std::string version;
    bool placementsCreated = false;
    engine::Ref<HouseAdNetwork> network;  // found in the scene, else added here

    void Awake() override;

    engine::Event<>& OnRewardedAdWatched() override;
    engine::Event<>& OnInterstitialAdClosed() override;
    bool InterstitialAdLoaded() const override;
    bool RewardedAdLoaded() const override;
    bool InitializeAds() override;
    void ShowInterstitialAd() override;
    void ShowRewardedAd() override;
    void SetBannerVisibility(bool visible) override;

private:
    void OnUserEarnedIncentive(const std::string& incentive);
    void OnApplicationResumedAfterAd(const std::string& placement);
};
