// Makes the disqualification warning panels under its own object (a canvas of the race HUD),
// one template per disqualification type.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/core/IWarningPanel.h"

class WarningsPanelsFactory : public engine::Behaviour, public IWarningPanelsFactory {
public:
    struct WarningPanel {
        ::DisqualificationType Disqualification = ::DisqualificationType::Offroad;
        engine::Template PanelTemplate;  // its root or a child carries a UI_WarningPanel
    };

    std::vector<WarningPanel> warningPanelTemplates;

    // A panel from the first entry of that type, or nullptr (logged) when there is none or its
    // template makes no UI_WarningPanel. Valid for the call.
    UI_WarningPanel* InstantiatePanel(::DisqualificationType type) override;

    // The game's warning panel for a type: the type's title, "Disqualification in" and a
    // countdown text, from the language files.
    static engine::Template DefaultPanelTemplate(::DisqualificationType type);
    // A factory holding DefaultPanelTemplate for both types.
    void UseDefaultTemplates();
};
