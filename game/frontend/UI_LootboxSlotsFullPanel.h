// The warning a career map shows before a race when every lootbox slot is taken: a won box
// would have nowhere to go. Its play button (and the back key) raise okButtonPressed, so the
// map goes on to the level; its chests button switches the main menu to the chests. Both fade
// the panel out and act only while it is interactable.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/services/IBackAction.h"

class CanvasPanelAnimation;

class UI_LootboxSlotsFullPanel : public engine::Behaviour, public IBackAction {
public:
    engine::Event<> okButtonPressed;
    engine::Ref<CanvasPanelAnimation> panelAnimation;

    engine::Event<>& OkButtonPressed() { return okButtonPressed; }

    void OnOkButtonPressed();
    void OnLootboxButtonPressed();
    void OnBackAction() override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // True once: a second press while the panel fades out does nothing.
    bool Close();
    bool closing_ = false;
};
