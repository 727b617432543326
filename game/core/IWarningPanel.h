// The disqualification warning as the track rules see it: the panel that counts down the time
// left while a rider is off the track or riding the wrong way. The front end implements it,
// so the race never includes the HUD.
#pragma once
#include "game/core/DisqualificationType.h"

class IWarningPanel {
public:
    virtual ~IWarningPanel() = default;
    // Seconds left before the disqualification; shown clamped at 0.
    virtual void UpdateTime(float secondsLeft) = 0;
    virtual void ShowPanel() = 0;
    // Animates away and removes itself.
    virtual void Hide() = 0;
    virtual ::DisqualificationType DisqualificationType() const = 0;
};

// Makes warning panels, one kind per disqualification type (a component of the race HUD).
class IWarningPanelsFactory {
public:
    virtual ~IWarningPanelsFactory() = default;
    // A new panel for that type, or nullptr when the factory has none. Valid for the call;
    // hold it through an InterfaceRef.
    virtual IWarningPanel* InstantiatePanel(::DisqualificationType type) = 0;
};
