// Global settings and cross-scene state, created at start and kept for the whole run. When
// created it reads the device language, sets the display rules (vsync off, 60 frames per
// second, the screen never sleeps), seeds the shared random generator from the clock and adds
// the BackManager (and the F11 FullscreenSwitch) to its own object. It applies the device's
// text size now and at every scene load.
// Web addresses come from GameSettings.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/services/BackManager.h"
#include "game/core/UIMenuType.h"

struct LootboxOpenResult;
struct LootBoxInfo;

class Globals : public Singleton<Globals> {
public:
    std::string privacyPolicyLink;
    std::string ourGamesLink_Android;  // the maker's page
    std::string fbFanpageLink;         // the game's social page
    std::string rateAppLink_Android;   // the game's store page
    std::string rateAppLink_iOS;       // empty unless set
    engine::Ref<BackManager> backManager;
    int RateAppsLimit = 3;
    int rateAppPanelFirstAppearAfterLevel = 3;
    int rateAppPanelShowFrequency = 6;
    // Boxes still to be shown by the opening scene, in order. Held by pointer until the
    // lootbox records exist beside this header.
    std::vector<std::shared_ptr<LootboxOpenResult>> lootboxesToOpen;
    // The shop table of the last shop purchase; none when the boxes came from a slot.
    std::shared_ptr<const LootBoxInfo> openedLootbox;
    UIMenuType LastMenu = UIMenuType::Non;
    int LastVisitedWorld = 0;
    bool analyticsBackendReady = false;
    int rivalryUnlockLevel = 6;  // player level that opens the rivalry mode
    engine::Event<> reloadStatistics;

    Globals();

    // Off for repeatable runs (--seed, tests): Globals then leaves the random generator's
    // seed alone. Per engine run.
    static void SetSeedRandomFromClock(bool on);

protected:
    void Awake() override;

private:
    engine::Subscription textSizeOnLoad_;  // the stored text size is taken up at every scene load
};
