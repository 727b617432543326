// One on-screen steering button. A press tells every receiver its direction is held, a
// release that it is let go; the arrow fades up while held and back down when released.
// The fades run on real time, so they answer while the race is paused.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/InterfaceRef.h"
#include "game/bike/ControllDirection.h"
#include "game/bike/IInputReceiver.h"

class UI_InputButton : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    static constexpr float kFadeSeconds = 0.15f;  // real seconds

    // One alpha fade of the arrow. `from` is the arrow's alpha when the button was made,
    // so a fade always starts there, whatever the arrow shows at the moment.
    struct AlphaTween {
        float from = 1.0f;
        float to = 1.0f;
        float seconds = kFadeSeconds;
        bool ignoreTimeScale = true;
    };

    ControllDirection direction = ControllDirection::Left;
    std::vector<InterfaceRef<IInputReceiver>> receivers;  // in registration order
    engine::Ref<engine::Image> arrowImage;
    float activeAlpha = 1.0f;    // arrow alpha while held
    float inactiveAlpha = 0.5f;  // arrow alpha while released
    AlphaTween pressedHash;      // built when the button is made
    AlphaTween releaseHash;

    ControllDirection Direction() const { return direction; }
    void SetDirection(ControllDirection d) { direction = d; }

    // Adds a receiver it does not have yet; false when it already had it.
    bool AddReceiver(IInputReceiver& receiver);
    void RemoveReceiver(IInputReceiver& receiver);
    bool HasReceiver(const IInputReceiver& receiver) const;

    void Awake() override;
    void OnEnable() override;

    // Receivers are told from the last registered to the first.
    void OnPressed();
    void OnReleased();
    // The arrow's alpha; its colour stays.
    void SetVisibility(float alpha);

    void OnPointerDown(const engine::PointerEventData&) override { OnPressed(); }
    void OnPointerUp(const engine::PointerEventData&) override { OnReleased(); }

private:
    void Tell(bool state);
    void Play(const AlphaTween& fade);

    bool shownOnce_ = false;
};
