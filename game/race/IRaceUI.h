// What a game mode may switch on the race HUD besides the events it raises: the laps-and-time
// display, the place display, the steering buttons and whether the race may be paused (the HUD root, UI_GameRoomController).
// Found on the race controller's HUD root (_gameRoomUI); a race without a HUD has none.
#pragma once

class IRaceUI {
public:
    virtual ~IRaceUI() = default;
    virtual void DisablePlacePanel() = 0;
    // The laps-and-time display fully transparent / opaque.
    virtual void DisableRaceInfo() = 0;
    virtual void EnableRaceInfo() = 0;
    // The steering buttons shown or hidden.
    virtual void SetInputState(bool value) = 0;
    // Whether the pause menu may open at all (button, back key, pause key, a lost pad);
    // a race that hides its pause button rides through without one.
    virtual void SetPauseAvailable(bool available) = 0;
};
