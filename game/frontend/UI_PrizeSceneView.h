// What the prize scene shows: the riders on the podium, the player's place banner, the list
// of prizes and the buttons that lead on. StoryModePrizeSceneController decides when.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/DisqualificationType.h"
#include "game/economy/ItemInfo.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class CanvasPanelAnimation;
class RaceParticipantSkinData;
class UI_PlacePanelsFactory;
class UI_PrizePanelsFactory;
class UI_PrizeSceneItemsPreviewList;

class UI_PrizeSceneView : public engine::Behaviour {
public:
    static constexpr float kButtonPopSeconds = 0.35f;

    engine::Ref<UI_PlacePanelsFactory> placePanelsFactory;
    engine::Ref<UI_PrizePanelsFactory> prizePanelsFactory;
    engine::Ref<CanvasPanelAnimation> placeBannerAnimation;  // the banner made last
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> doublePrizeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> replayButton;
    // The rider models by place 1 to 4, each with a DriverSkinsController and a
    // PodiumAnimationController.
    std::array<engine::Ref<engine::GameObject>, 4> podiumDrivers;
    engine::Ref<UI_PrizeSceneItemsPreviewList> itemsList;  // the prize list in use
    engine::Ref<CanvasPanelAnimation> prizes;              // its fade

    // The banner of the player's place, faded in.
    void ShowPlaceBanner(int place);
    // The banner of a disqualified player instead, faded in.
    void ShowDisqualificationBanner(DisqualificationType type);
    // The podium or lost prize list, filled with the items; shown by ShowPrizes.
    void CreatePrizesPanel(int place, const std::vector<ItemInfo>& items);
    void SetPrizes(const std::vector<ItemInfo>& items);
    void ShowPrizes();
    // Each shows its button with that action alone on it (and its click sound), popping it up
    // from nothing.
    void ShowContinueButton(std::function<void()> action);
    void ShowDoublePrizeButton(std::function<void()> action);
    void ShowRestartButton(std::function<void()> action);
    void ShowReplayButton(std::function<void()> action);
    void HideContinueButton();
    void HideDoublePrizeButton();
    void HideRestartButton();
    // The list's views of that kind show the new items (view i shows items[i]).
    void UpdateItemType(ItemType kind, const std::vector<ItemInfo>& items);
    // Dresses the model of that place and shows it.
    void SetDriverSkin(int place, const RaceParticipantSkinData& skin);
    void SetDriverVisible(int place, bool visible);

protected:
    void Start() override;

private:
    void ShowButton(const engine::Ref<engine::Button>& button, std::function<void()> action);
    static void HideButton(const engine::Ref<engine::Button>& button);
    void FadeInBanner(engine::GameObject* banner);
    engine::GameObject* Driver(int place) const;
};
