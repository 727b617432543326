/*
 * Turns decibel settings on a tree of groups into one linear gain. Callers set a level by its
 * exposed name, SetFloat stores it on the group, and effectiveVolume multiplies the gains up to
 * the root whenever it is asked, so a change needs no further update.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct DefaultMixer {
    std::shared_ptr<AudioMixer> mixer;
};

}  // namespace

float AudioMixerGroup::effectiveVolume() const {
    float gain = 1.0f;
    // With two groups at -20 dB under a Master at 0 dB the gain is 0.1 * 0.1 * 1 = 0.01; one group
    // at the floor makes it 0.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= AudioMixer::DecibelsToLinear(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Must be the first entry: master() returns the front of the list, and AddGroup uses it as the
    // default parent.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

const std::shared_ptr<AudioMixer>& AudioMixer::Default() {
    auto& slot = Runtime::current().RunState<DefaultMixer>().mixer;
    if (!slot) {
        slot = std::make_shared<AudioMixer>("GameMixer");
        slot->ExposeVolume("MasterVolume", slot->master());
        slot->AddGroup("Music", nullptr, "MusicVolume");
        auto effects = slot->AddGroup("Effects", nullptr, "EffectsVolume");
        slot->AddGroup("GameAudio", effects, "GameAudioVolume");
    }
    return slot;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                                      std::string exposedVolume) {
    auto g = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(g);
    if (!exposedVolume.empty()) ExposeVolume(std::move(exposedVolume), g);
    return g;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    exposed_[std::move(parameter)] = std::move(group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        Debug::LogWarningFormat("Audio mixer {} has no exposed parameter {}", name_, parameter);
        return false;
    }
    // NaN would pass through clamp unchanged, so non-finite input, infinities included, becomes 0
    // dB instead.
    it->second->volumeDb_ = std::isfinite(decibels) ? std::clamp(decibels, kMinDecibels, kMaxDecibels) : 0.0f;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = it->second->volumeDb_;
    return true;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    if (decibels <= kMinDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // 20 * log10(0.0001) is -80, so this cut meets the floor without a step and keeps zero and
    // negative values away from log10.
    if (linear <= 0.0001f) return kMinDecibels;
    return std::clamp(20.0f * std::log10(linear), kMinDecibels, kMaxDecibels);
}

}  // namespace engine
