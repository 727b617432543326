// The career menu's first lesson: while the career's level 1 is not completed, a cover over the
// menu with a copy of the first country's panel standing over the real one, so the one thing
// to press is the country where the career starts. Its objects show when the career menu
// starts as the menu on screen; the copy's press opens the country's map and hides them.
// While shown it takes the back key and does nothing with it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/career/WorldData.h"
#include "game/services/IBackAction.h"

namespace engine {
class GameObject;
}

class UI_CountryPanelController;

class UI_CountryTutorial : public engine::Behaviour, public IBackAction {
public:
    std::vector<engine::Ref<engine::GameObject>> tutorialObjects;  // shown during the step
    engine::Ref<UI_CountryPanelController> countryToInitialize;    // the copy of the panel
    WorldData world;  // the country the career starts in; the one holding level 1 when left empty

    // Hides the step's objects and gives the back key back (bound to the copy's press).
    void DisableTutorial();
    void OnBackAction() override {}

    bool IsShown() const { return shown_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetRegistered(bool on);
    bool shown_ = false;
    bool registered_ = false;
};
