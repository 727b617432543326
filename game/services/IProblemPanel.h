// The problem panel as the layers below the front end see it: a modal that runs its close
// callback once when the player closes it. The front end implements it; the factory finds it
// through this interface, so the race and the lootbox slots never include a screen.
#pragma once
#include <functional>

class IProblemPanel {
public:
    virtual ~IProblemPanel() = default;
    // The callback runs when the player closes the panel (may be empty).
    virtual void Initialize(std::function<void()> onPanelClosed) = 0;
};
