// The house ads through AdsController, headless on the fixed clock: nothing to show before
// advertising starts, a rewarded video that earns its event at the end of its countdown (in
// real time, even with the game paused) and nothing when closed early, the interstitial's
// closed event, and the banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "game/services/AdsController.h"
#include "game/services/HouseAdsManager.h"
#include "game/services/HousePromoClip.h"
#include "game/services/IPlatformUtilities.h"
#include "game/services/PlatformUtilities.h"
#include "game/services/UserPreferences.h"
#include "tests/content/templates/PanelTestSupport.h"

namespace {

using engine::LogLevel;

// Drives AdsController through simulated seconds and judges the outcome by three traces: the event
// counters, the log, and scene objects found by name. SetUp hooks the counters to the controller's
// static events, and Started brings advertising to the point where a show call succeeds, so the
// tests that expect an ad call it first. Showing a video empties its placement and puts up the
// clip; world.RunSeconds then moves both the countdown and the refill. The last fixture reuses the
// same set-up to check how the network was configured.
constexpr const char* kClip = "HousePromoClip";

class HouseAdsTest : public paneltest::PanelWorld {
protected:
    // Raised by the handlers added in SetUp. GoogleTest builds a new fixture for each test, so
    // both start at zero.
    int watched = 0, interstitialClosed = 0;
    AdsController* ads = nullptr;

    // The base set-up comes first because it registers the panel templates and the screen size
    // that the rest builds on.
    void SetUp() override {
        PanelWorld::SetUp();
        Locale("en", "US");
        UserPreferences::instance();
        ads = AdsController::instance();
        AdsController::OnRewardedAdWatched() += [this] { ++watched; };
        AdsController::OnInterstitialAdClosed() += [this] { ++interstitialClosed; };
    }
    // Advertising started and both placements filled.
    void Started() {
        ads->InitializeAds();
        ASSERT_TRUE(ads->initialized);
        // Filling takes time, so neither placement is asked for until 0.6 s have passed.
        world.RunSeconds(0.6);
        ASSERT_TRUE(ads->RewardedAdLoaded());
        ASSERT_TRUE(ads->InterstitialAdLoaded());
    }
    // Looks the clip up afresh on each call, since the object goes away when the ad ends. Null
    // means either no such object or no such component on it.
    static HousePromoClip* Clip() {
        engine::GameObject* go = engine::GameObject::Find(kClip);
        return go ? go->GetComponent<HousePromoClip>() : nullptr;
    }
};

TEST_F(HouseAdsTest, AskingBeforeAdvertisingStartedLogsTheAttemptAndRaisesNothing) {
    ads->ShowRewardedAd();
    ads->ShowInterstitialAd();
    // Six seconds outlast a five-second clip, so an event raised late would still be counted
    // below.
    world.RunSeconds(6.0);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Trying to show Rewarded AD"), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Trying to show Interstitial AD"), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Showing Rewarded Ad"), 0);
    EXPECT_FALSE(Exists(kClip));
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(interstitialClosed, 0);
}

TEST_F(HouseAdsTest, ARewardedVideoCountsDownAndEarnsItsEventAtItsEndEvenWhileThePlayIsPaused) {
    Started();
    // The zero scale stays on to the end of the test, so the refill and the riders' movement
    // checked below must also run without scaled time.
    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the video
    ads->ShowRewardedAd();
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Showing Rewarded Ad"), 1);
    ASSERT_NE(Clip(), nullptr);
    EXPECT_FALSE(ads->RewardedAdLoaded()) << "shown: the placement is empty until it refills";
    ads->ShowRewardedAd();
    EXPECT_EQ(engine::FindObjectsOfType<HousePromoClip>().size(), 1u) << "one video at a time";

    world.RunFrames(1);
    // The label rounds up: just under 5 s left still reads 5, and about 2.5 s left reads 3 further
    // down.
    EXPECT_EQ(TextAt(std::string(kClip) + "/Countdown/Seconds"), "5");
    EXPECT_TRUE(engine::GameObject::Find(std::string(kClip) + "/RewardIn")->activeSelf());
    const engine::Vector2 startedAt = engine::GameObject::Find(std::string(kClip) + "/Track/Bike1")
                                          ->GetComponent<engine::RectTransform>()
                                          ->anchoredPosition();
    world.RunSeconds(2.5);
    EXPECT_EQ(TextAt(std::string(kClip) + "/Countdown/Seconds"), "3");
    auto* ring = engine::GameObject::Find(std::string(kClip) + "/Countdown/Ring")->GetComponent<engine::Image>();
    // Half of the five seconds is gone. The tolerance of 0.02 is 0.1 s of the clip, enough to
    // cover the single frame run before the 2.5 s.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    EXPECT_NE(engine::GameObject::Find(std::string(kClip) + "/Track/Bike1")
                  ->GetComponent<engine::RectTransform>()
                  ->anchoredPosition(),
              startedAt)
        << "the riders lap the stadium";

    world.RunSeconds(2.3);  // 4.8 s in
    EXPECT_EQ(watched, 0) << "nothing is earned before the end";
    EXPECT_TRUE(ads->RewardedAdLoaded()) << "refilled while it played";
    // 4.8 s plus 0.4 s crosses the five-second end, which pins the event to that window.
    world.RunSeconds(0.4);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "OnUserEarnedIncentive: RewardedVideoAd: 1 reward"), 1);
    EXPECT_EQ(interstitialClosed, 0) << "a rewarded video's end is not an interstitial's";
    // The event is checked before the removal, and this frame lets the object go after the event
    // has been raised.
    world.RunFrames(1);
    EXPECT_FALSE(Exists(kClip));
    // Longer than another whole clip, so a repeated event would show up in the count.
    world.RunSeconds(6.0);
    EXPECT_EQ(watched, 1);
}

TEST_F(HouseAdsTest, ClosingARewardedVideoEarlyEarnsNothing) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        // On the second round this calls InitializeAds again, which does not set the network up
        // twice. The counters carry over between rounds, so zero must hold for both ways of
        // closing.
        Started();
        ads->ShowRewardedAd();
        world.RunSeconds(2.0);
        ASSERT_NE(Clip(), nullptr);
        if (byBackKey)
            Back();
        else
            Tap(std::string(kClip) + "/Close");
        world.RunFrames(1);
        EXPECT_FALSE(Exists(kClip));
        // With the 2 s already played this goes well past the five-second mark, so a countdown
        // that survived the close would be caught.
        world.RunSeconds(6.0);
        EXPECT_EQ(watched, 0);
        EXPECT_EQ(interstitialClosed, 0);
    }
}

TEST_F(HouseAdsTest, AnInterstitialEarnsNothingAndReportsItsClose) {
    Started();
    ads->ShowInterstitialAd();
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Showing Interstitial Ad"), 1);
    world.RunFrames(1);
    ASSERT_NE(Clip(), nullptr);
    EXPECT_FALSE(Clip()->rewarded);
    // The label has to exist on the clip and be switched off; checking the reference first keeps
    // the next line from using a null one.
    ASSERT_TRUE(Clip()->rewardLabel);
    EXPECT_FALSE(Clip()->rewardLabel->activeSelf()) << "no reward to count down to";
    world.RunSeconds(5.5);  // watched to the end
    EXPECT_FALSE(Exists(kClip));
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(interstitialClosed, 1);
}

TEST_F(HouseAdsTest, TheBannerShowsOnceFilledAndGoesWhenHidden) {
    Started();
    // One request is enough: it is kept while the placement fills, and the strip appears within
    // the next 0.6 s without a second call.
    ads->ShowBannerPlacement();
    EXPECT_FALSE(Exists("HouseBanner")) << "the banner placement fills first";
    world.RunSeconds(0.6);
    ASSERT_TRUE(Exists("HouseBanner"));
    EXPECT_EQ(TextAt("HouseBanner/Strip/Text"), "Race the best stadiums of the world");
    ads->HideBannerPlacement();
    world.RunFrames(1);
    EXPECT_FALSE(Exists("HouseBanner"));
}

// A phone that granted the fine location, as a platform port would report it.
struct LocationGranted : IPlatformUtilities {
    // None of the checks read this address; the location answer below is what the test needs.
    std::string GetRateApplicationURL() override { return "https://store.example/speedway"; }
    bool IsLocationPermissionGranted() override { return true; }
};

// The parameter tells whether the location is granted. SetUp is inherited, so ads is ready before
// the test body runs.
class HouseAdsSetUpTest : public HouseAdsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HouseAdsSetUpTest, TheNetworkIsSetUpOnceWithConsentRequiredAndTheLocationOnlyWhenGranted) {
    const bool granted = GetParam();
    // Must come before InitializeAds, because the network is initialized on the first call alone
    // and a later grant would miss its configuration. In the false case the default implementation
    // stays in place.
    if (granted) PlatformUtilities::SetImplementation(std::make_unique<LocationGranted>());
    ads->InitializeAds();
    // Called twice on purpose: the initialize count and the version line in the log must both stay
    // at one.
    ads->InitializeAds();
    auto* manager = ads->GetComponent<HouseAdsManager>();
    ASSERT_TRUE(manager && manager->network);
    const HouseAdNetwork& network = *manager->network;
    EXPECT_EQ(network.InitializeCount(), 1);
    EXPECT_TRUE(network.configuration().consentRequired);
    EXPECT_EQ(network.configuration().managedConsentType, 0);
    EXPECT_EQ(network.configuration().useGeolocation, granted);
    EXPECT_FALSE(network.configuration().debugShakeGesture);
    EXPECT_TRUE(manager->placementsCreated);
    EXPECT_EQ(manager->version, "1.2.0");
    EXPECT_EQ(world.log().Count(LogLevel::Info, "House ads version: 1.2.0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Location, HouseAdsSetUpTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the suffix of the test name, so the two values need
                             // different names made of letters and digits.
                             return std::string(info.param ? "Granted" : "Desktop");
                         });

}  // namespace
