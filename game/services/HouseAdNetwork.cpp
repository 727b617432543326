/*
 * Simulates an ad network with a list of named placements, each going from requested to loaded in
 * Update and, for clips, back to empty in Show. Initialize has to come first: until then no fill
 * time runs and nothing is shown. A finished clip reports back through ClipFinished, which raises
 * the events. The banner follows its own path, where the wish to see it is remembered and met once
 * its placement is loaded.
 */
#include "game/services/HouseAdNetwork.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/HousePromoClip.h"
#include "game/services/RODO.h"

namespace {

// Gives null both for an unknown path and for an empty template, so callers need one test.
const engine::Template* Creative(const char* path) {
    const engine::Template* t = engine::Templates::Find(path);
    return t && *t ? t : nullptr;
}

}  // namespace

void HouseAdNetwork::Initialize(const Configuration& configuration) {
    if (initialized_) return;
    configuration_ = configuration;
    initialized_ = true;
    ++initializeCount_;
    AskConsent();
}

void HouseAdNetwork::AskConsent() {
    // Only raises the event; showing a dialog is up to its subscribers.
    if (configuration_.consentRequired && !RODO::ConsentGiven()) onConsentNeedsUserInterface.Invoke();
}

void HouseAdNetwork::ReloadConsent() {
    if (initialized_) AskConsent();
}

void HouseAdNetwork::OpenConsentEditor() { RODO::OpenPrivacyMenu(); }

HouseAdNetwork::Placement* HouseAdNetwork::Find(std::string_view name) {
    for (Placement& p : placements_)
        if (p.name == name) return &p;
    return nullptr;
}

const HouseAdNetwork::Placement* HouseAdNetwork::Find(std::string_view name) const {
    return const_cast<HouseAdNetwork*>(this)->Find(name);
}

void HouseAdNetwork::CreatePlacement(const std::string& name, PlacementSize size) {
    // A repeated name keeps the first placement, its size and its state.
    if (Find(name)) return;
    placements_.push_back(Placement{.name = name, .size = size});
}

bool HouseAdNetwork::HasPlacement(std::string_view name) const { return Find(name) != nullptr; }

void HouseAdNetwork::StartAutoReload(const std::string& name) {
    Placement* placement = Find(name);
    if (!placement) return;
    placement->autoReload = true;
    // Calling this again before the fill completes restarts the countdown.
    if (!placement->loaded) Request(*placement);
}

void HouseAdNetwork::Request(Placement& placement) {
    placement.requested = true;
    placement.untilFilled = fillSeconds;
}

bool HouseAdNetwork::IsAdReady(std::string_view name) const {
    const Placement* placement = Find(name);
    return initialized_ && placement && placement->loaded;
}

void HouseAdNetwork::Update() {
    if (!initialized_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    for (Placement& p : placements_) {
        if (!p.requested) continue;
        p.untilFilled -= dt;
        // With 0.5 to wait and frames of 0.2 seconds, 0.3 and 0.1 remain after two frames and the
        // third fills it.
        if (p.untilFilled > 0.0f) continue;
        const char* creative = p.size == PlacementSize::Banner ? BannerTemplatePath : ClipTemplatePath;
        if (!Creative(creative)) {
            // Nothing to fill it with: it stays empty, and is asked again later.
            if (!p.missingCreativeLogged)
                engine::Debug::LogWarning(std::string("House ads: no creative at ") + creative +
                                          " for " + p.name);
            p.missingCreativeLogged = true;
            // The request stays set, so the next try comes after another full wait, while the
            // warning is logged once per placement.
            p.untilFilled = fillSeconds;
            continue;
        }
        p.requested = false;
        p.loaded = true;
    }
    // Tried every frame, so a banner asked for before its placement filled appears once it has.
    ShowBannerWhenReady();
}

void HouseAdNetwork::Show(std::string_view name) {
    Placement* placement = Find(name);
    if (!initialized_ || !placement || !placement->loaded || showing_) return;
    const engine::Template* creative = Creative(ClipTemplatePath);
    // Leaving before loaded is cleared means a missing template does not use up the ad.
    if (!creative) return;
    placement->loaded = false;
    // The refill countdown starts as the clip opens, not when it ends.
    if (placement->autoReload) Request(*placement);

    engine::GameObject& clipObject = engine::Instantiate(*creative);
    engine::DontDestroyOnLoad(clipObject);
    showing_ = &clipObject;
    HousePromoClip* clip = clipObject.GetComponentInChildren<HousePromoClip>(true);
    if (!clip) {
        engine::Debug::LogError("House ads: the clip template has no HousePromoClip");
        engine::Object::DestroyImmediate(&clipObject);
        return;
    }
    clip->rewarded = placement->size == PlacementSize::Rewarded;
    // The callback holds a reference it tests before use, in case the network is gone by then, and
    // the placement's name rather than its address, since adding placements can move the vector's
    // elements.
    clip->onFinished = [network = engine::Ref<HouseAdNetwork>(this),
                        placementName = placement->name](bool earned) {
        if (HouseAdNetwork* n = network.get()) n->ClipFinished(placementName, earned);
    };
}

void HouseAdNetwork::ClipFinished(const std::string& placement, bool earned) {
    // Cleared before the events, so a handler may call Show for another clip. The incentive is
    // reported ahead of the resume.
    showing_.Reset();
    if (earned) onUserEarnedIncentive.Invoke(std::string(kIncentive));
    onApplicationResumedAfterAd.Invoke(placement);
}

void HouseAdNetwork::SetBannerVisible(std::string_view name, bool visible) {
    // The name and the wish are kept even when no ad is ready yet.
    bannerPlacement_ = std::string(name);
    bannerWanted_ = visible;
    if (!visible) {
        if (banner_) engine::Object::Destroy(banner_.get());
        banner_.Reset();
        return;
    }
    ShowBannerWhenReady();
}

void HouseAdNetwork::ShowBannerWhenReady() {
    // An existing strip blocks a second one. Showing the banner does not clear its placement's
    // loaded flag, so after hiding it can return at once without a new request.
    if (!bannerWanted_ || banner_ || !IsAdReady(bannerPlacement_)) return;
    const engine::Template* creative = Creative(BannerTemplatePath);
    if (!creative) return;
    engine::GameObject& strip = engine::Instantiate(*creative);
    engine::DontDestroyOnLoad(strip);
    banner_ = &strip;
}
