// The countdown of the box that is unlocking in one slot, fed with real time by GlobalTimer.
// The slot view holds one; when the time is up the box becomes ReadyToOpen, is saved and
// the other slots are brought into line. Because the start time is stored, Begin subtracts
// all the time since unlocking started, also while the game was closed.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/ITimeElapsed.h"

class LootBoxUnboxingTimer : public engine::Behaviour, public ITimeElapsed {
public:
    int32_t slotId = -1;
    float remaining = 0.0f;  // seconds of real time left
    bool counting = false;   // registered with GlobalTimer

    // Remaining seconds after each report, 0 at the end.
    engine::Event<float> onTimeChanged;
    // The box has just become ReadyToOpen.
    engine::Event<> onUnlocked;

    // Counts down the TimeUnboxing box in `slot`: remaining = its unlock time minus the
    // seconds since it started. False (nothing counts) when the slot holds no such box.
    bool Begin(int32_t slot);
    void Stop();

    void TimeElapsed(double seconds) override;

protected:
    void OnDisable() override { Stop(); }
};
