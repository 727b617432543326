// Completed-race counters and the choice, after a race won, of whether to ask the player to
// rate the game. The counters live in the player's record and are saved at once.
#pragma once

class PlayerData;

struct GameEndPermissions {
    static constexpr const char* RateAppPanelPath = "Prefabs/UI/UI_RateAppPanel";

    // The Globals settings the rating rule reads; the defaults stand when there is no Globals.
    struct RateAppSettings {
        int RateAppsLimit = 3;                      // refused once rateAppsShowed exceeds it
        int rateAppPanelFirstAppearAfterLevel = 3;  // races won before the first offer
        int rateAppPanelShowFrequency = 6;          // then every this many races won
    };

    // Never after the player rated; never once rateAppsShowed > RateAppsLimit; otherwise
    // when a = races won - first threshold is >= 0 and due every frequency (a frequency of 0
    // makes only a = 0 due). With the defaults: the 3rd, 9th, 15th … race won.
    static bool CanRateAppBeShow(const PlayerData& player, const RateAppSettings& settings);
    // The same with the player's record and the Globals settings; false without a record.
    static bool CanRateAppBeShow();
    // Opens the rating panel when CanRateAppBeShow(); true when it did.
    static bool RequestRateAppPanel();
    // Instantiates the panel template at RateAppPanelPath (a warning when it is not
    // registered).
    static void ShowRateAppPanel();
    // The panel ShowRateAppPanel opened is still up (its object not destroyed).
    static bool IsRateAppPanelOpen();
    // Destroys that panel, if it is up.
    static void CloseRateAppPanel();

    // A restart from the pause menu: one more completed race and one more restart, saved.
    static void RequestRestartAd();
    // One more completed race, saved.
    static void IncreaseCompletedGames();

    // The Globals component's values, or the defaults without one.
    static RateAppSettings CurrentSettings();
};
