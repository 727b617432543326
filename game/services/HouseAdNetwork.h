// The game's own advertising back end, in place of an ad network's SDK: placements that fill
// a short while after they are requested, shown as the game's own promotion clip (a template
// by resource path), with the callbacks an ad SDK gives: an incentive earned at the end of a
// rewarded clip, and the game resuming after any clip. It tracks nobody and loads nothing
// from outside. The clip runs in real time, so a paused game does not hold it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class HouseAdNetwork : public engine::Behaviour {
public:
    enum class PlacementSize { Fullscreen, Rewarded, Banner };

    struct Configuration {
        bool consentRequired = false;
        int managedConsentType = 0;  // the game's own consent dialog
        bool useGeolocation = false;
        bool debugShakeGesture = true;  // a shake opens the network's debug view
    };

    static constexpr std::string_view kVersion = "1.2.0";
    // The clip every full-screen placement shows, and the banner's strip.
    static constexpr const char* ClipTemplatePath = "Ads/HousePromoClip";
    static constexpr const char* BannerTemplatePath = "Ads/HouseBanner";
    // The reward a finished rewarded clip reports.
    static constexpr std::string_view kIncentive = "RewardedVideoAd: 1 reward";

    float fillSeconds = 0.5f;  // real time from a request to a placement holding an ad

    // Callbacks, as an ad SDK raises them.
    engine::Event<const std::string&> onUserEarnedIncentive;      // the incentive's text
    engine::Event<const std::string&> onApplicationResumedAfterAd;  // the placement's name
    engine::Event<const std::string&> onConsentFailedToLoad;      // the reason
    engine::Event<const std::string&> onConsentFailedToShow;      // the reason
    engine::Event<> onConsentNeedsUserInterface;

    // Once per run; later calls change nothing. With consent required and no consent from the
    // player yet, asks for the consent dialog.
    void Initialize(const Configuration& configuration);
    bool IsInitialized() const { return initialized_; }
    int InitializeCount() const { return initializeCount_; }
    const Configuration& configuration() const { return configuration_; }
    std::string Version() const { return std::string(kVersion); }

    void CreatePlacement(const std::string& name, PlacementSize size);
    bool HasPlacement(std::string_view name) const;
    // Refills the placement fillSeconds after each show (and now, when empty).
    void StartAutoReload(const std::string& name);
    bool IsAdReady(std::string_view name) const;
    // Shows the placement's ad when it holds one; otherwise nothing.
    void Show(std::string_view name);
    // Adds the banner placement's strip to the view (as soon as it holds an ad) or removes it.
    void SetBannerVisible(std::string_view name, bool visible);
    bool IsBannerVisible() const { return static_cast<bool>(banner_); }

    // The consent state is asked again (after a failure to load it).
    void ReloadConsent();
    // The network's consent dialog: the game's privacy menu.
    void OpenConsentEditor();

    void Update() override;

private:
    struct Placement {
        std::string name;
        PlacementSize size = PlacementSize::Fullscreen;
        bool autoReload = false;
        bool loaded = false;
        bool requested = false;
        float untilFilled = 0.0f;  // real seconds
        bool missingCreativeLogged = false;
    };

    Placement* Find(std::string_view name);
    const Placement* Find(std::string_view name) const;
    void Request(Placement& placement);
    void ClipFinished(const std::string& placement, bool earned);
    void AskConsent();
    void ShowBannerWhenReady();

    Configuration configuration_;
    bool initialized_ = false;
    int initializeCount_ = 0;
    std::vector<Placement> placements_;
    engine::Ref<engine::GameObject> showing_;  // the clip on screen
    engine::Ref<engine::GameObject> banner_;
    std::string bannerPlacement_;
    bool bannerWanted_ = false;
};
