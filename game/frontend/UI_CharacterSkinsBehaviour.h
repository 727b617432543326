// The skins hub of the character scene: the sets button on one panel and the helmets, outfits,
// bikes and traces buttons on another. Opening fades both panels in and registers for the back
// key; a button closes the hub and opens the list of its kind; back closes the hub and brings
// the statistics panel back.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SkinType.h"
#include "game/services/IBackAction.h"

class UI_CharacterPanelBehaviour;
class UI_SkinElementsPanelBehaviour;

class UI_CharacterSkinsBehaviour : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::Button> SetsButton;
    engine::Ref<engine::Button> HelmentsButton;
    engine::Ref<engine::Button> OutfitsButton;
    engine::Ref<engine::Button> BikesButton;
    engine::Ref<engine::Button> TraceButton;
    std::vector<engine::Ref<engine::Button>> Buttons;  // the five, in this order

    engine::Ref<engine::RectTransform> setsPanel;
    engine::Ref<engine::CanvasGroup> setsPanelGroup;
    engine::Vector2 setsPanelRestingPosition;
    float setsPanelProgress = 0.0f;
    engine::Ref<engine::RectTransform> elementsPanel;
    engine::Ref<engine::CanvasGroup> elementsPanelGroup;
    engine::Vector2 elementsPanelRestingPosition;
    float elementsPanelProgress = 0.0f;
    engine::Vector2 targetPosition{0.0f, 0.0f};
    engine::Ref<engine::CanvasGroup> mainGroup;

    engine::Template listPanelTemplate;       // carries a UI_SkinElementsPanelBehaviour
    engine::Ref<engine::Transform> listParent;  // where lists are placed; this object when unset
    engine::Ref<UI_CharacterPanelBehaviour> characterPanel;
    engine::Ref<UI_SkinElementsPanelBehaviour> openList;  // the list shown now, if any

    // Opens the hub: registers for the back key, fades the panels in, announces Skins.
    void Initialize();
    void Close();
    // The list of one kind (helmets, outfits, bikes, traces), or of sets when empty.
    void OpenList(std::optional<SkinType> kind);
    void OnBackAction() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetButtonsEnabled(bool enabled);
    void SetSetsProgress(float p);
    void SetElementsProgress(float p);
    void TweenPanels(float to, float setsSeconds, float setsDelay, float elementsSeconds, float elementsDelay);
};
