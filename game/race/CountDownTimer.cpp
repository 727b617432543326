/*
 * Runs the countdown as a coroutine that Initialize starts, after Awake has made any sound sources
 * still missing. Signs, sounds, tachometer and callback are each checked at the moment of use, so
 * a missing one is passed over and the sequence goes on.
 */
#include "game/race/CountDownTimer.h"

#include "engine/core/GameObject.h"

void CountDownTimer::Awake() {
    if (!clips) return;
    if (!countdown_3_2) countdown_3_2 = MakeSource(kClip_3_2);
    if (!countdown_1) countdown_1 = MakeSource(kClip_1);
    if (!countdown_GO) countdown_GO = MakeSource(kClip_GO);
}

engine::Ref<engine::AudioSource> CountDownTimer::MakeSource(std::string_view clipName) {
    engine::GameObject& holder = engine::GameObject::Create(std::string(clipName), &transform());
    auto& source = holder.AddComponent<engine::AudioSource>();
    // Keeps the sound silent until the countdown plays it.
    source.playOnAwake = false;
    source.clip = clips(clipName);
    return &source;
}

void CountDownTimer::Initialize(std::function<void()> callback) {
    // The first child with a tachometer in its subtree wins. If none has one, the tachometer set
    // earlier stays.
    if (engine::Transform* parent = transform().parent())
        for (engine::Transform* child : parent->children())
            if (auto* found = child->gameObject().GetComponentInChildren<Tachometer>()) {
                tachometer = found;
                break;
            }
    // Stored before the coroutine starts, since the sequence calls it at its end.
    action = std::move(callback);
    StartCoroutine(CountdownSequence());
}

void CountDownTimer::PlayCountdownAudio(int seconds) {
    engine::AudioSource* source = nullptr;
    if (seconds == 1)
        source = countdown_1.get();
    else if (seconds == 2 || seconds == 3)
        source = countdown_3_2.get();
    if (source) source->Play();
}

engine::Coroutine CountDownTimer::CountdownSequence() {
    co_await engine::WaitForSeconds(initialWaitTime);
    // Index 0, 1, 2 stands for 3, 2, 1 seconds. The list's size also sets the length: a null entry
    // still takes its second, but an empty list goes straight to GO after the initial wait.
    for (size_t i = 0; i < 3 && i < CountDownImages.size(); ++i) {
        if (CountDownTimerElement* sign = CountDownImages[i].get()) sign->AnimateCD();
        PlayCountdownAudio(3 - static_cast<int>(i));
        co_await engine::WaitForSeconds(1.0f);
    }
    const bool perfect = tachometer && tachometer->IsPerfectRotationSpeed();
    if (CountDownTimerElement* go = (perfect ? AcceleratedGO : RegularGO).get()) go->AnimateGO();
    if (countdown_GO) countdown_GO->Play();
    if (action) action();
}
