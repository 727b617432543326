/*
 * Plays the prize scene as a timed sequence and handles its buttons. Awake copies the shared race
 * records, and Start launches the coroutine that dresses the podium, shows the banner and prizes,
 * and then offers the buttons that fit the result. The flag leaving_ lets only one way out of the
 * scene succeed, and doubled_ limits the extra money to one payment. The reward event is
 * subscribed to only between a press of the double button and the reward or the scene's end.
 */
#include "game/frontend/StoryModePrizeSceneController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SceneNames.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/UI_PrizeSceneView.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/RaceReplays.h"
#include "game/rules/LevelsHelper.h"
#include "game/services/AdsController.h"
#include "game/services/UserPreferences.h"

namespace {

using Plain = engine::Delegate<void()>;

}  // namespace

void StoryModePrizeSceneController::Awake() {
    useRewardedAd = true;
    raceResult = RaceResult::Shared();
    raceData = RaceData::Shared();
    // Shown again (back from the replay) after the video paid: the money as it stands, doubled.
    if (raceResult.prizeDoubled) {
        // The extra money was paid on the earlier visit, so only the shown values change: a prize
        // of 100 reads 200 and nothing is added to the currency. The flag also keeps the double
        // button from being offered again.
        doubled_ = true;
        for (ItemInfo& item : raceResult.prize)
            if (item.itemType == ItemType::MONEY) item.value *= 2;
    }
}

void StoryModePrizeSceneController::OnEnable() {
    backManager_ = BackManager::instance();
    if (backManager_) backManager_->RegisterObject(this);
}

void StoryModePrizeSceneController::OnDisable() {
    if (backManager_) backManager_->UnregisterObject(this);
    // A reward that arrives after the scene has gone does nothing here.
    SubscribeReward(false);
}

void StoryModePrizeSceneController::SubscribeReward(bool on) {
    const Plain handler = Plain::Bind<&StoryModePrizeSceneController::DoublePrizeCoins>(this);
    // Removing before adding leaves one subscription however often the button is pressed before
    // the reward comes, so one video cannot pay twice.
    AdsController::OnRewardedAdWatched() -= handler;  // never twice
    if (on) AdsController::OnRewardedAdWatched() += handler;
}

void StoryModePrizeSceneController::Start() {
    // Advertising may not have started yet in this run (a race opened from the command line);
    // the double button needs it.
    if (useRewardedAd)
        if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
    StartCoroutine(StartSequence());
}

void StoryModePrizeSceneController::SetParticipantsSkins(const RaceResult& result) {
    if (!sceneView) return;
    // Only the podium is skipped here; the sequence goes on to the banner, prizes and buttons.
    if (result.participants.Count() == 0) {
        engine::Debug::LogError("Race participants list is null - skipped setting skins");
        return;
    }
    for (int id = 0; id < result.participants.Count(); ++id) {
        const RaceParticipantData* participant = result.participants.Find(id);
        if (!participant) continue;
        const int place = participant->Place();
        // The test covers computer riders only, so a player who finishes last is still dressed and
        // shown.
        if (place == StadiumGameController::bikesCount && !participant->IsOwner()) {
            sceneView->SetDriverVisible(place, false);
            continue;
        }
        sceneView->SetDriverSkin(place, participant->Skin());
    }
}

engine::Coroutine StoryModePrizeSceneController::StartSequence() {
    SetParticipantsSkins(raceResult);
    co_await engine::WaitForSeconds(kStepSeconds);
    // The raw pointer is good only until the next wait, as the view may be destroyed meanwhile. It
    // is therefore fetched and checked again after each one.
    UI_PrizeSceneView* view = sceneView.get();
    if (!view) co_return;
    // A disqualified player's fourth place was not ridden to: the banner says why instead.
    if (raceResult.disqualified)
        view->ShowDisqualificationBanner(raceResult.disqualificationType);
    else
        view->ShowPlaceBanner(raceResult.place);
    view->CreatePrizesPanel(raceResult.place, raceResult.prize);
    view->ShowPrizes();
    co_await engine::WaitForSeconds(kStepSeconds);
    view = sceneView.get();
    if (!view) co_return;
    // The view keeps these callbacks, so they hold a Ref and do nothing once the controller is
    // gone.
    engine::Ref<StoryModePrizeSceneController> self(this);
    view->ShowContinueButton([self] {
        if (self) self->OnBackAction();
    });
    if (CanWatchReplay())
        view->ShowReplayButton([self] {
            if (self) self->OnWatchReplay();
        });
    // The advert is checked once, at this moment; one that finishes loading later does not bring
    // the button up. This button needs a race that was not lost and the restart button a lost one,
    // so they never appear together.
    if (!doubled_ && !IsRaceLost() && IsPrizeContainMoney()) {
        AdsController* ads = AdsController::instance();
        if (useRewardedAd && ads && ads->RewardedAdLoaded())
            view->ShowDoublePrizeButton([self] {
                if (self) self->OnDoubleCoinsButtonPressed();
            });
    }
    if (IsRaceLost() && LevelsHelper::IsRestartEnabled(raceData))
        view->ShowRestartButton([self] {
            if (self) self->OnRestartLevel();
        });
    buttonsShown_ = true;
}

void StoryModePrizeSceneController::OnBackAction() {
    if (leaving_) return;
    // Set before the load, so another button pressed meanwhile cannot start a second scene change.
    leaving_ = true;
    engine::SceneManager::LoadScene(kMainMenuScene);
}

void StoryModePrizeSceneController::OnRestartLevel() {
    if (leaving_) return;
    const std::string& stadium = raceData.levelData.Stadium();
    // This check comes before leaving_ is set, so after a failure the continue button and back key
    // still work.
    if (stadium.empty() || !engine::SceneManager::HasScene(stadium)) {
        engine::Debug::LogError("No stadium scene '" + stadium + "' to restart the level in");
        return;
    }
    leaving_ = true;
    // The race starts again from the record this race was started with.
    RaceData::Shared() = raceData;
    engine::SceneManager::LoadScene(stadium);
}

bool StoryModePrizeSceneController::CanWatchReplay() const {
    // A race that was itself a replay is refused, and the kept recording must be of this same
    // level.
    return raceData.gameMode == GameMode::StoryMode && !raceData.replay &&
           RaceReplays::LastRaceKept(GameMode::StoryMode, raceData.levelData.LevelID());
}

void StoryModePrizeSceneController::OnWatchReplay() {
    if (leaving_ || !CanWatchReplay()) return;
    // The flag is set only when the replay really starts; otherwise the other buttons stay usable.
    if (RaceReplays::WatchLastRace(nullptr, ReplayReturn{std::string(SceneNames::SingleplayerPrizeScene), raceData}))
        leaving_ = true;
}

void StoryModePrizeSceneController::OnDoubleCoinsButtonPressed() {
    if (doubled_ || leaving_) return;
    // Subscribing comes first, so a reward raised while the advert call is still running is not
    // missed.
    SubscribeReward(true);
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd();
}

void StoryModePrizeSceneController::DoublePrizeCoins() {
    SubscribeReward(false);
    if (doubled_) return;
    doubled_ = true;
    // Only this flag goes to the shared result, not the doubled amounts. Awake reads it on the
    // next visit and doubles its fresh copy for display.
    RaceResult::Shared().prizeDoubled = true;
    if (sceneView) sceneView->HideDoublePrizeButton();
    for (ItemInfo& item : raceResult.prize) {
        if (item.itemType != ItemType::MONEY) continue;
        // The payment must come before the doubling: a prize of 100 adds 100 and then shows 200.
        // The other way round it would add 200.
        PlayerCurrency::AddMoney(item.value);
        item.value *= 2;
    }
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
    if (sceneView) sceneView->UpdateItemType(ItemType::MONEY, raceResult.prize);
}

bool StoryModePrizeSceneController::IsPrizeContainMoney() const {
    for (const ItemInfo& item : raceResult.prize)
        if (item.itemType == ItemType::MONEY) return true;
    return false;
}

bool StoryModePrizeSceneController::IsRaceLost() const {
    // Lost means last among the participants: of four, place 4 is lost and place 3 is not.
    return raceResult.place == raceResult.participants.Count();
}
