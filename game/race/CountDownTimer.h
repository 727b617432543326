// The countdown before a race: after initialWaitTime the signs "3", "2", "1" a second apart
// with their beeps, then "GO" (the accelerated sign when the tachometer is in its band at that
// moment) with its sound, and the callback (the game mode's race start). With the defaults the
// start comes 4 s of game time after Initialize.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/race/CountDownTimerElement.h"
#include "game/bike/Tachometer.h"

class CountDownTimer : public engine::Behaviour {
public:
    // Looks a sound clip up by name; set by the scene builder from the game's sound library.
    using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(std::string_view name)>;
    static constexpr std::string_view kClip_3_2 = "countdown_3_2";
    static constexpr std::string_view kClip_1 = "countdown_1";
    static constexpr std::string_view kClip_GO = "countdown_go";

    std::vector<engine::Ref<CountDownTimerElement>> CountDownImages;  // "3", "2", "1"
    engine::Ref<CountDownTimerElement> RegularGO;
    engine::Ref<CountDownTimerElement> AcceleratedGO;
    std::function<void()> action;  // called at "GO"
    engine::Ref<Tachometer> tachometer;
    engine::Ref<engine::AudioSource> countdown_3_2;
    engine::Ref<engine::AudioSource> countdown_1;
    engine::Ref<engine::AudioSource> countdown_GO;
    float initialWaitTime = 1.0f;  // seconds before "3"
    // When set, each sound source left empty is made on a child of this object with the clip
    // of its name (kClip_3_2, kClip_1, kClip_GO).
    ClipLookup clips;

    void Awake() override;

    // Finds the tachometer among the children of this object's parent, keeps the callback and
    // starts the sequence.
    void Initialize(std::function<void()> callback);
    // 1 plays countdown_1; 2 or 3 countdown_3_2; anything else nothing.
    void PlayCountdownAudio(int seconds);

private:
    engine::Coroutine CountdownSequence();
    engine::Ref<engine::AudioSource> MakeSource(std::string_view clipName);
};
