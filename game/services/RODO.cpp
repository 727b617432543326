/*
 * Decides at menu start between asking for consent and starting the advertising. The region code
 * is tested against a fixed list, and the answer is read from the player's record. Panels are made
 * from templates, and each run remembers the ones it opened so that a repeated call adds no second
 * copy.
 */
#include "game/services/RODO.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/services/AdsController.h"
#include "game/services/UserPreferences.h"

namespace {

struct ConsentRunState {
    engine::Ref<engine::GameObject> consentPanel;  // the open one, if any
    engine::Ref<engine::GameObject> privacyMenu;
};

ConsentRunState& State() { return engine::Runtime::current().RunState<ConsentRunState>(); }

// The panel at a template path; empty (logged) when no such template is registered.
engine::GameObject* OpenPanel(const char* path) {
    const engine::Template* panel = engine::Templates::Find(path);
    // The lookup can give no template or an empty one. Both return null, so the callers store
    // nothing and a later call tries again.
    if (!panel || !*panel) {
        engine::Debug::LogWarning(std::string("The privacy panel template ") + path +
                                  " is not registered");
        return nullptr;
    }
    return &engine::Instantiate(*panel);
}

}  // namespace

// An empty or unknown code matches no entry and so counts as outside the Union.
bool RODO::IsEuropeanUnionRegion(std::string_view regionCode) {
    return std::find(europeanUnionRegionCodes.begin(), europeanUnionRegionCodes.end(),
                     regionCode) != europeanUnionRegionCodes.end();
}

bool RODO::IsInEuropeanUnion() {
    const std::string region = engine::Application::regionCode();
    engine::Debug::Log("[Locale] Device region: " + region);
    return IsEuropeanUnionRegion(region);
}

void RODO::TryOpenRODOPanel() {
    UserPreferences* prefs = UserPreferences::instance();
    const bool accepted = prefs && prefs->playerData.RODOAccepted;
    // The saved answer is tested first, so a player who agreed causes no region lookup or log
    // line. With "PL" and no consent the panel opens and advertising waits; with "US" it starts at
    // once. Without a loaded record the player counts as not having agreed.
    if (!accepted && IsInEuropeanUnion()) {
        OpenConsentPanel();
        return;
    }
    ReportConsentGiven();
}

void RODO::OpenConsentPanel() {
    ConsentRunState& state = State();
    if (state.consentPanel) return;
    if (engine::GameObject* panel = OpenPanel(InfoPanelPath)) state.consentPanel = panel;
}

void RODO::OpenPrivacyMenu() {
    ConsentRunState& state = State();
    if (state.privacyMenu) return;
    if (engine::GameObject* menu = OpenPanel(PrivacyMenuPath)) state.privacyMenu = menu;
}

bool RODO::ConsentGiven() {
    if (!IsEuropeanUnionRegion(engine::Application::regionCode())) return true;
    const UserPreferences* prefs = engine::FindObjectOfType<UserPreferences>(true);
    return prefs && prefs->playerData.RODOAccepted;
}

// Writes nothing to the record, so whoever takes the player's answer must set RODOAccepted and
// save.
void RODO::ReportConsentGiven() {
    if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
}
