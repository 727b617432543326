// Opens the problem panel of a kind (no internet, server problem) from anywhere: the main
// menu, the rivalry lobby and race, the lootbox slots. One panel at a time: a second problem
// while one is shown is dropped. The factory's object lives across scene loads; its templates
// are the game's (content installs them).
//
//   ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet, [] { /* back to the menu */ });
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/services/ErrorType.h"

class ErrorsPanelsFactory : public engine::Behaviour {
public:
    struct ErrorPanelTemplate {
        ErrorType Type = ErrorType::NoInternet;
        engine::Template PanelTemplate;  // its root or a child implements IProblemPanel
    };

    std::vector<ErrorPanelTemplate> panelTemplates;
    // C opens the no-internet panel and V the server-problem one, for trying the panels out;
    // never while a text field has the keyboard.
    bool testKeys = true;

    // Nothing when a problem panel is already open. Without a factory, or without a template
    // for the kind, onClosePanel runs at once, as if the panel had been closed.
    static void SpawnProblemPanel(ErrorType type, std::function<void()> onClosePanel = {});

    void Awake() override;

protected:
    void Update() override;

private:
    void Spawn(ErrorType type, std::function<void()> onClosePanel);
};
