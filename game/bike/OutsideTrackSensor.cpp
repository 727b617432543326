/*
 * Tests the bike's position each physics step and compares it with isOffroad, so listeners hear
 * one event per crossing.
 */
#include "game/bike/OutsideTrackSensor.h"

#include "engine/core/GameObject.h"

void OutsideTrackSensor::Awake() {
    if (stadiumEquation) return;
    if (engine::GameObject* equation = engine::GameObject::FindWithTag("InsideEquation"))
        stadiumEquation = equation->GetComponent<StadiumEquation>();
}

void OutsideTrackSensor::FixedUpdate() {
    if (!stadiumEquation) return;
    if (stadiumEquation->IsWithinEquation(transform().position())) {
        if (!isOffroad) {
            // Set before the event is raised, so listeners that read the flag see the new state.
            isOffroad = true;
            OnBikeOffroad.Invoke();
        }
    } else if (isOffroad) {
        isOffroad = false;
        OnBikeBackOnTrack.Invoke();
    }
}
