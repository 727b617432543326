// The last-lap banner: fades in when it first shows and, after lifeTime seconds of game
// time, fades out unless something has already taken it (it is no longer interactable).
// Its panel animation removes it once hidden when the template asks for that.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class CanvasPanelAnimation;

class UI_LastLap : public engine::Behaviour {
public:
    engine::Ref<CanvasPanelAnimation> panelAnimation;  // found on this object when unset
    float lifeTime = 2.0f;                             // seconds shown before it fades out

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Coroutine HideLater();
};
