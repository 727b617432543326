// One bike's sound, in the bike's children. Before the start the engine revs with the race's
// tachometer (every bike hears the player's throttle); once the engine runs, the loop's pitch
// and volume follow speed / top speed, scaled down in the infield. Pauses with the pause panel.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/bike/IBikeAudio.h"

class BikeController;
class Tachometer;

class BikeAudio : public engine::Behaviour, public IBikeAudio {
public:
    engine::Ref<BikeController> bike;
    engine::Ref<engine::AudioSource> prepareAudioSource;     // idle engine before the start
    engine::Ref<engine::AudioSource> engineLoopAudioSource;  // running engine
    engine::Ref<engine::AudioSource> boostStartAudioSource;
    engine::Ref<engine::AudioSource> outsideTrackAudioSource;
    bool randomizePitchAndVolume = false;
    float randomizationRange = 0.0f;  // largest random raise of the minimum pitch and volume
    float startPreparePitch = 0.5f;   // engine pitch with the tachometer at 0
    engine::Vector2 pitchMinMax{0.5f, 2.0f};   // at standstill, at top speed
    engine::Vector2 volumeMinMax{0.3f, 1.0f};
    float offroadMultiplier = 0.5f;  // on the speed fraction in the infield
    engine::Ref<Tachometer> tachometer;
    bool isOffroad = false;

    void SetTachometer(Tachometer* value) override;
    void PlayBoostAudio() override;
    // true pauses the idle, engine and off-track sounds; the boost plays on.
    void Mute(bool paused);
    void OnRaceStart();
    void SetOffroadAudio(bool offroad) { isOffroad = offroad; }
    void OnOutsideTrack();
    void OnBackOnTrack();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ApplyRunningEngine();
    void ApplyTachometer();
};
