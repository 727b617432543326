// The templates of the game's modal panels (problem, rating, privacy consent, privacy menu,
// withdrawal confirmation) and of the house ad, under the resource paths the game loads them
// from, and the persistent factory that opens the problem panels.
#pragma once
#include "engine/core/Runtime.h"
#include "game/services/ErrorType.h"

namespace content::Panels {

engine::Template ProblemPanel(ErrorType type);
engine::Template RateAppPanel();     // "Prefabs/UI/UI_RateAppPanel"
engine::Template ConsentPanel();     // "RODO/RODO_Info"
engine::Template CancelConsentPanel();  // "RODO/RODO_CancelConsent_Sucessfully"
engine::Template PrivacyMenu();      // "RODO/RODO_PrivacyMenu"
engine::Template HousePromoClip();   // "Ads/HousePromoClip"
engine::Template HouseBanner();      // "Ads/HouseBanner"

// Registers every template above under its path (process-wide; again is harmless).
void Register();
// The run's ErrorsPanelsFactory with both problem panels, made (surviving scene loads) when
// the run has none yet.
void EnsureErrorsPanelsFactory();

}  // namespace content::Panels
