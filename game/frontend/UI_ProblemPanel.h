// The problem panel: a modal telling the player there is no internet connection or a server
// problem, closed with its button or the back key once it is fully shown. Closing runs
// onPanelClosed once and fades the panel out (its animation destroys it when hidden).
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/services/IBackAction.h"
#include "game/services/IProblemPanel.h"

class UI_ProblemPanel : public engine::Behaviour, public IBackAction, public IProblemPanel {
public:
    engine::Event<> onPanelClosed;
    engine::Ref<CanvasPanelAnimation> panelAnimation;  // the one on this object when unset

    void Awake() override;
    void OnDestroy() override;

    void Initialize(std::function<void()> onPanelClosed) override;
    // The close button and the back key: ignored until the panel is fully shown, and after
    // the first close.
    void OnClosePanel();
    void OnBackAction() override { OnClosePanel(); }

    bool IsClosing() const { return closing_; }

private:
    bool closing_ = false;
};
