// The privacy consent rule: players in the European Union are asked before advertising and
// analytics start, and their answer is the save's RODOAccepted; elsewhere consent is treated as
// given without asking. The consent panels themselves are the front end's templates, opened
// here by resource path.
//
// Scenes that start the game's menus call TryOpenRODOPanel() when they start; the options'
// privacy button calls OpenPrivacyMenu().
#pragma once
#include <array>
#include <string_view>

struct RODO {
    static constexpr auto europeanUnionRegionCodes = std::to_array<std::string_view>(
        {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "GR", "ES", "NL", "IE",
         "LT", "LU", "LV", "MT", "DE", "PL", "PT", "RO", "SK", "SI", "SE", "HU", "IT"});

    static constexpr const char* InfoPanelPath = "RODO/RODO_Info";
    static constexpr const char* CancelConsentPanelPath = "RODO/RODO_CancelConsent_Sucessfully";
    static constexpr const char* PrivacyMenuPath = "RODO/RODO_PrivacyMenu";

    // Logs "[Locale] Device region: <code>" and tells whether the device's region is one of
    // europeanUnionRegionCodes (exact and case-sensitive: "pl" is not "PL").
    static bool IsInEuropeanUnion();
    // The same test on a given code, without the log line.
    static bool IsEuropeanUnionRegion(std::string_view regionCode);

    // A consent panel when the device is in the European Union and the save has no consent
    // (none while one is already open); otherwise the consent counts as given and advertising
    // starts.
    static void TryOpenRODOPanel();
    // The consent panel, unless one is open already (the confirmation of a withdrawal opens
    // it again).
    static void OpenConsentPanel();
    // The privacy menu: withdraw the consent, read the privacy policy, switch analytics.
    static void OpenPrivacyMenu();

    // Whether advertising and analytics may run: the device is outside the European Union,
    // or the player agreed. Reads the player's record when one is loaded (no record: no
    // consent inside the Union); logs nothing.
    static bool ConsentGiven();
    // The player agreed, or consent counts as given: advertising starts (once per run).
    static void ReportConsentGiven();
};
