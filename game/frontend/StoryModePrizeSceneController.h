// The prize scene after a career or rivalry race ("SingleplayerPrizeScene"): the podium in
// finishing order, the player's place banner, the prizes that the race already granted, and
// then the buttons: continue (to the main menu), double the money through a rewarded video
// when the race was not lost, restart when it was lost and the mode allows it, and watch the
// replay of a career race just ridden (it comes back here; nothing is granted again).
//
// The scene works on its own copies of the race's records, taken when it wakes: doubling the
// money doubles the values this scene shows, never the shared RaceResult that others read.
// The only prize granted here is the second half of doubled money, saved at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/services/BackManager.h"
#include "game/services/IBackAction.h"

class UI_PrizeSceneView;

class StoryModePrizeSceneController : public engine::Behaviour, public IBackAction {
public:
    static constexpr const char* kMainMenuScene = "MainMenu";
    static constexpr float kStepSeconds = 1.0f;  // before the banner, and again before the buttons

    engine::Ref<UI_PrizeSceneView> sceneView;
    RaceResult raceResult;  // a copy of the race's result
    RaceData raceData;      // a copy of the race's record (the level, for a restart)
    bool useRewardedAd = false;  // set when created: the double button uses the rewarded video

    // Dresses and shows the podium riders of the result's participants; a computer rider in
    // fourth place stays hidden.
    void SetParticipantsSkins(const RaceResult& result);
    // The main menu (continue, and the back key).
    void OnBackAction() override;
    // The stadium of the race's level again, with the same record (mode, level, bots).
    void OnRestartLevel();
    void OnDoubleCoinsButtonPressed();
    // Watches the race just ridden and comes back to this scene at the end.
    void OnWatchReplay();
    // The race shown here is the career race kept last, so its replay can be watched.
    bool CanWatchReplay() const;
    // The reward of the video: every money prize paid once more and shown doubled, once.
    void DoublePrizeCoins();
    bool IsPrizeContainMoney() const;
    bool IsRaceLost() const;

    // Whether the start sequence has shown its buttons.
    bool ButtonsShown() const { return buttonsShown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine StartSequence();
    void SubscribeReward(bool on);

    engine::Ref<BackManager> backManager_;
    bool buttonsShown_ = false;
    bool doubled_ = false;
    bool leaving_ = false;
};
