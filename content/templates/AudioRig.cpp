/*
 * Assembles the audio controller under an inactive root: two music players and a click source are
 * created as children and handed to the controller, and the root is switched on last, once clips,
 * volumes and sources are set.
 */
#include "content/templates/AudioRig.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/sound/Sounds.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/services/AudioController.h"

namespace content {

namespace {

engine::AudioSource& Music(engine::GameObject& parent, const char* name,
                           std::shared_ptr<engine::AudioClip> clip, bool loop) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    // Otherwise switching the root on at the end could start both music players at once.
    source.playOnAwake = false;
    go.AddComponent<engine::AudioLowPassFilter>();
    return source;
}

}  // namespace

void StartAudioController() {
    if (AudioController::Instance()) return;
    engine::GameObject& root = engine::GameObject::Create("AudioController");
    root.SetActive(false);
    auto& audio = root.AddComponent<AudioController>();
    // Get returns a deferred clip for music, so nothing is rendered at this point.
    audio.menuBGM = Music(root, "MenuMusic", Sounds::Get("music_menu"), true);
    std::vector<std::shared_ptr<engine::AudioClip>> race = Sounds::RaceMusic();
    // Not looped: a looping first clip would never end and make way for the next in
    // gameMusicClips.
    audio.gameBGM = Music(root, "GameMusic", race.empty() ? nullptr : race.front(), false);
    audio.gameMusicClips = race;
    engine::GameObject& click = engine::GameObject::Create("ButtonSound", &root.transform());
    auto& button = click.AddComponent<engine::AudioSource>();
    button.clip = Sounds::Get("button_click");
    button.playOnAwake = false;
    audio.buttonSound = button;
    audio.menuVolume = 0.6f;
    audio.gameVolume = 0.45f;
    audio.transitionDuration = 1.5f;
    root.SetActive(true);
}

}  // namespace content
