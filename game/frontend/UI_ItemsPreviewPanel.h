// The preview of a lootbox's possible prizes, over the lootbox menu: one item view per prize
// of the table (for a bundle, per box in it), each draw prize with its chance, and one
// action button: unlock (with the unlock time), skip (the time left and the price), open or
// buy (the price). The unlock, skip and open buttons close the panel as they act; the close
// button and the back key close it too. Nothing acts while the panel fades.
#pragma once
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/LootBoxInfo.h"
#include "game/services/IBackAction.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class CanvasPanelAnimation;
class UI_ItemsPreviewList;

// Where a preview panel goes when its opener names no parent: the screen's root canvas, so
// it covers the whole screen, bars included.
engine::Transform* PreviewPanelParentFor(engine::Transform& opener);

class UI_ItemsPreviewPanel : public engine::Behaviour, public IBackAction {
public:
    LootBoxInfo lootbox;
    engine::Ref<UI_ItemsPreviewList> itemsList;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> unlockTimeText;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Text> skipTimeText;
    engine::Ref<engine::Text> skipPriceText;
    int previousSeconds = INT_MAX;  // the shown seconds when the skip price was last written
    int secondsInterval = 5;        // shown seconds between two rewrites of the skip price
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyPriceText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<CanvasPanelAnimation> panelAnimation;

    // What the action buttons do, set by whoever opened the panel.
    std::function<void()> onUnlock;
    std::function<void()> onSkip;
    std::function<void()> onOpen;
    std::function<void()> onBuy;

    // One view per entry of the table's items, in order, from the list's template of the
    // entry's kind; a draw table's views show their chances. Scrolls back to the start.
    void ShowLootboxPreview(const LootBoxInfo& info);
    void ShowUnlockButton(int secondsToOpen);
    // The skip button with the time left; the price as given on the first call and then
    // whenever the shown seconds moved secondsInterval or more from the last written price.
    void ShowSkipButton(float remainingSeconds, int price);
    void UpdateSkipButton(float remainingSeconds, int price);
    void ShowOpenButton();
    void ShowBuyButton(int price);
    // Fades the panel out (it then goes away); false while it is not interactable.
    bool Close();
    bool IsClosing() const { return closing_; }

    void OnBackAction() override;

    // Each item's weight as a percentage of all the table's weights (0 for every item of a
    // table whose weights add up to 0), in item order.
    static std::vector<double> ChancePercentages(const LootBoxInfo& info);
    // The percentage rounded to one decimal in the game's language ("12.5%", "12,5%").
    static std::string ChanceText(double percent);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOnly(engine::Button* button);
    void Press(const std::function<void()>& action, bool closes);

    bool closing_ = false;
};
